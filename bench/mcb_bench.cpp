#include <benchmark/benchmark.h>

#include <vector>

#include "system/memory/mcb.h"

// Allocation walks the blocks in address order: cost grows with live blocks.
static void BM_McbAllocFreeWithLiveBlocks(benchmark::State& state)
{
	alignas(32) static char area[1 << 20];
	CMcb mcb;
	mcb.Init(area, area + sizeof(area), 1, 2, 3, 4);
	std::vector<void*> live;
	for (int i = 0; i < state.range(0); ++i) live.push_back(mcb.Alloc(64));
	for (auto _ : state) {
		void* p = mcb.Alloc(128);
		benchmark::DoNotOptimize(p);
		mcb.Free(p);
	}
}
BENCHMARK(BM_McbAllocFreeWithLiveBlocks)->Arg(1)->Arg(64)->Arg(1024);
