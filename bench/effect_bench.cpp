#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>

#include "bench/benchscene.h"
#include "libimgp/image.h"
#include "system/random.h"
#include "system/screeneffect.h"

namespace {

struct EffectCase {
	const char* name;
	int32_t type, p0, p1, p2, p3;
};

// Each slot type with the values the game gives it (or plausible ones where
// nothing in the game sets it); the ratios compare with BM_FrameMemcpy.
const EffectCase EFFECTS[] = {
	{"negate", EFFECT_NEGATE, 0, 0, 0, 0},
	{"grey", EFFECT_GREY, 0, 0, 0, 0},
	{"fill", EFFECT_FILL, 0, 0, 0, 0},
	{"mosaic 8x8", EFFECT_MOSAIC, 8, 8, 0, 0},
	{"scatter 3", EFFECT_SCATTER, 3, 0, 0, 0},
	{"smear 8", EFFECT_SMEAR, 8, 0, 0, 0},
	{"brightness -100", EFFECT_BRIGHTNESS, -100, 0, 0, 0},
	{"noise 32", EFFECT_NOISE, 32, 0, 0, 0},
	{"scroll", EFFECT_SCROLL, 13, -7, 0, 0},
	{"wave h 4", EFFECT_WAVE_H, 4, 0, 0, 0},
	{"wave v 4", EFFECT_WAVE_V, 4, 0, 0, 0},
	{"rotozoom", EFFECT_ROTOZOOM, 80, 60, (int32_t)std::bit_cast<uint32_t>(0.4f), (int32_t)std::bit_cast<uint32_t>(1.5f)},
	{"lens", EFFECT_LENS, 32, 12, 0, 0},
	{"sepia", EFFECT_SEPIA, 0, 0, 0, 0},
	{"radial blur 32", EFFECT_RADIAL_BLUR, 32, 0, 0, 0},
	{"ripple", EFFECT_RIPPLE, 0, 0, 0, 0},
	{"tunnel", EFFECT_TUNNEL, 17, 0, 0, 0},
};

// One slot from a drawn 160x120 frame into the other screen image.
void BM_ScreenEffect(benchmark::State& state)
{
	const EffectCase& c = EFFECTS[state.range(0)];
	state.SetLabel(c.name);
	StartKernel();
	CImage32 frame, out;
	frame.Create(160, 120);
	out.Create(160, 120);
	uint32_t* p = (uint32_t*)frame.GetBits();
	for (uint32_t i = 0; i < frame.GetPixelNum(); ++i) p[i] = i * 2654435761u & 0xFFFFFF;
	SetScreenEffect(1, c.type, c.p0, c.p1, c.p2, c.p3);
	for (auto _ : state) {
		StepRandom();
		ApplyScreenEffect(&out, 1, &frame);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_ScreenEffect)->DenseRange(0, sizeof(EFFECTS) / sizeof(EFFECTS[0]) - 1);

}  // namespace
