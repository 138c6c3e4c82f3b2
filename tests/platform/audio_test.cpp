#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/audio.h"

namespace {

// The rounding the mix has always had.
int16_t ByLrint(float f)
{
	return f == f ? (int16_t)std::lrint(std::clamp(f, -32768.0f, 32767.0f)) : 0;
}

constexpr float INF = std::numeric_limits<float>::infinity();
const struct {
	float f;
	int16_t nExpected;
} SAMPLE16_CASES[] = {
	{0.0f, 0}, {-0.0f, 0}, {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
	{0.49999997f, 0}, {1e-40f, 0}, {-1e-7f, 0}, {1234.75f, 1235}, {-1234.25f, -1234},
	{32766.5f, 32766}, {32767.0f, 32767}, {32767.4f, 32767}, {40000.0f, 32767}, {1e30f, 32767}, {INF, 32767},
	{-32767.5f, -32768}, {-32768.0f, -32768}, {-32768.6f, -32768}, {-1e30f, -32768}, {-INF, -32768},
	{std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(AudioSample16, RoundsAsLrintAndCutsAtFullScale)
{
	for (const auto& c : SAMPLE16_CASES) {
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

// A buffer rounded eight samples at a time gives each sample as the plain
// rounding does, the last ones past a multiple of eight too, and nothing
// past its end is written.
TEST(AudioSample16, ABufferRoundsAsEachSampleAlone)
{
	std::vector<float> in;
	for (const auto& c : SAMPLE16_CASES) in.push_back(c.f);
	std::mt19937 random(16);
	std::uniform_real_distribution<float> spread(-1.3f, 1.3f);
	while (in.size() < 1029) in.push_back(in.size() % 3 ? spread(random) : std::round(spread(random) * 8192) / 8192);
	const int16_t UNTOUCHED = 0x5A5A;
	for (const float fScale : {1.0f, 8191.5f, 32767.0f * PlatformLevelGain(AUDIO_HEADROOM), 40000.0f}) {
		for (const int n : {0, 1, 7, 8, 9, 24, 25, 1029}) {
			std::vector<int16_t> out(n + 1, UNTOUCHED);
			PlatformAudioRound16(in.data(), fScale, out.data(), n);
			for (int i = 0; i < n; ++i)
				ASSERT_EQ(out[i], PlatformAudioSample16(in[i] * fScale)) << in[i] << " x " << fScale << " at " << i;
			EXPECT_EQ(out[n], UNTOUCHED) << n;
		}
	}
}

}  // namespace
