#include <benchmark/benchmark.h>

#include <vector>

#include "bench/benchscene.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/map/pathfinder.h"

namespace {

// A busy frame: the hero with sword and shield, 40 enemies, 20 enemy shots,
// 20 tagged objects, 10 pickups and 20 neutral areas spread over the screen.
void BM_ResolveHitsBusyFrame(benchmark::State& state)
{
	StartKernel();
	ResetHitGroups();
	const int nCount[HIT_GROUP_MAX] = {1, 40, 2, 1, 20, 20, 10, 20};
	std::vector<CHitArea> areas(120);
	size_t n = 0;
	for (int32_t g = 0; g < HIT_GROUP_MAX; ++g) {
		for (int i = 0; i < nCount[g]; ++i, ++n) {
			CHitArea::Init(&areas[n], (float)((n * 37) % 150), (float)((n * 23) % 110), 12, 12, 0);
			CHitArea::Register(&areas[n], g);
		}
	}
	for (auto _ : state) {
		ResolveHits();
		benchmark::ClobberMemory();
	}
	ResetHitGroups();
}
BENCHMARK(BM_ResolveHitsBusyFrame);

// A chaser's plan across an empty map, the most cells a search can touch.
void BM_PathAcrossAnOpenMap(benchmark::State& state)
{
	StartKernel();
	MapB.Clear();
	HanteiData.Clear();
	CPathFinder cFinder;
	for (auto _ : state) {
		cFinder.Init(99, 99, 0, 0);
		do {
			cFinder.Expand();
		} while (cFinder.Step());
		benchmark::DoNotOptimize(cFinder.Backtrack());
	}
}
BENCHMARK(BM_PathAcrossAnOpenMap);

}  // namespace
