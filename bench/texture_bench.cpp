#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchscene.h"
#include "system/texturebank.h"

namespace {

// The game's own sheets, as its start-up script loads them: a 256x256 sheet
// of 32 bits into a 32-bit bank, and one of 8 bits into an 8-bit bank.
void BM_LoadTexture(benchmark::State& state)
{
	StartKernel();
	const std::string path = std::string(GAME_DATA_DIR) + "/system.bmp";
	for (auto _ : state) benchmark::DoNotOptimize(LoadTexture(0, path.c_str()));
}
BENCHMARK(BM_LoadTexture);

void BM_LoadTexture8(benchmark::State& state)
{
	StartKernel();
	const std::string path = std::string(GAME_DATA_DIR) + "/effects.bmp";
	for (auto _ : state) benchmark::DoNotOptimize(LoadTexture8(1, path.c_str()));
}
BENCHMARK(BM_LoadTexture8);

}  // namespace
