#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "platform/audio.h"

namespace {

// The rounding the mix has always had.
int16_t ByLrint(float f)
{
	return f == f ? (int16_t)std::lrint(std::clamp(f, -32768.0f, 32767.0f)) : 0;
}

TEST(AudioSample16, RoundsAsLrintAndCutsAtFullScale)
{
	const float INF = std::numeric_limits<float>::infinity();
	const struct {
		float f;
		int16_t nExpected;
	} cases[] = {
		{0.0f, 0}, {-0.0f, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
		{0.49999997f, 0}, {1e-40f, 0}, {-1e-7f, 0}, {1234.75f, 1235}, {-1234.25f, -1234},
		{32766.5f, 32766}, {32767.0f, 32767}, {32767.4f, 32767}, {40000.0f, 32767}, {1e30f, 32767}, {INF, 32767},
		{-32767.5f, -32768}, {-32768.0f, -32768}, {-32768.6f, -32768}, {-1e30f, -32768}, {-INF, -32768},
		{std::numeric_limits<float>::quiet_NaN(), 0},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(PlatformAudioSample16(c.f), c.nExpected) << c.f;
		EXPECT_EQ(ByLrint(c.f), c.nExpected) << c.f;
	}
	std::mt19937 random(32);
	std::uniform_real_distribution<float> spread(-40000.0f, 40000.0f);
	for (int i = 0; i < 200000; ++i) {
		const float f = i % 2 ? spread(random) : std::round(spread(random) * 2) / 2;  // every other one a tie
		ASSERT_EQ(PlatformAudioSample16(f), ByLrint(f)) << f;
	}
}

}  // namespace
