#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// The CPU time of one sleep and wake-up of a thread: 14 ms, as the window's
// loop sleeps between frames at 70 a second, and 23 ms, as the sound
// device's thread between buffers of 1,024 frames (both sleep in SDL_Delay).
// Each a frame or a buffer, whatever it does: the floor under the real
// window's share of a core.
void BM_SleepAndWake(benchmark::State& state)
{
	const Uint32 nMs = (Uint32)state.range(0);
	for (auto _ : state) SDL_Delay(nMs);
}
BENCHMARK(BM_SleepAndWake)->Arg(14)->Arg(23)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
