/*
 * Checks background music by mixing it in memory and measuring the samples, so playback moves on
 * by the frames a test asks for. The fixture writes a one-note MIDI file, which the tests load,
 * play and stop through CBgm, while BlockPeaks and Rms turn the mixed sound into numbers. Tests
 * that must hear something are skipped when no soundfont is installed. The last test drives
 * CMidiPlayer directly to count repeats.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "system/sound/bgm.h"
#include "tests/audiofiles.h"
#include "tests/debugcapture.h"

namespace {
constexpr int BLOCK_FRAMES = AUDIO_RATE / 100;  // 10 ms

bool HasSoundfont()
{
	return access("/usr/share/sounds/sf2/default-GM.sf2", R_OK) == 0 ||
		access("/usr/share/sounds/sf2/TimGM6mb.sf2", R_OK) == 0 ||
		access("/usr/share/sounds/sf2/FluidR3_GM.sf2", R_OK) == 0;
}

// Peaks of the next nBlocks blocks of 10 ms.
std::vector<int> BlockPeaks(int nBlocks)
{
	std::vector<int> peaks;
	// Two samples a frame, left and right interleaved; a block's peak is taken over both.
	std::vector<int16_t> pcm(BLOCK_FRAMES * 2);
	for (int b = 0; b < nBlocks; ++b) {
		PlatformAudioMix(pcm.data(), BLOCK_FRAMES);
		int nPeak = 0;
		for (int16_t s : pcm) nPeak = std::max(nPeak, std::abs((int)s));
		peaks.push_back(nPeak);
	}
	return peaks;
}

// nBlocks must be at least 1, as the maximum of an empty list is dereferenced.
int MaxPeak(int nBlocks)
{
	const std::vector<int> peaks = BlockPeaks(nBlocks);
	return *std::max_element(peaks.begin(), peaks.end());
}

double Rms(int nFrames)
{
	std::vector<int16_t> pcm(nFrames * 2);
	PlatformAudioMix(pcm.data(), nFrames);
	double sum = 0;
	for (int16_t s : pcm) sum += double(s) * s;
	return std::sqrt(sum / pcm.size());
}

// Notes heard: rises of the block peak above a third of the loudest block.
int CountNotes(const std::vector<int>& peaks)
{
	// Relative to the loudest block, so the count doesn't depend on the soundfont's level. Peaks
	// 0, 90, 60, 10, 80 give a threshold of 30 and two notes. In silence the threshold is 0 and,
	// the comparison being strict, nothing counts.
	const int nThreshold = *std::max_element(peaks.begin(), peaks.end()) / 3;
	int nNotes = 0;
	bool bOn = false;
	for (int nPeak : peaks) {
		if (!bOn && nPeak > nThreshold) ++nNotes;
		bOn = nPeak > nThreshold;
	}
	return nNotes;
}

class BgmTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		bgm.Init(nullptr);
		midi = dir.Write("one.mid", OneNoteMidi());
	}
	CScratchDir dir;
	CBgm bgm;
	std::string midi;
	CDebugCapture debug;
	// Bound to the text inside debug, so it must be declared after it.
	std::string& output = debug.Text();
};
}

TEST(MidiVolume, OptionLevelsAreExact)
{
	const int32_t levels[] = {-9600, -3000, -2096, -1568, -1193, -903, -665, -464, -290, -137, 0};
	for (int n = 0; n <= 10; ++n) EXPECT_EQ(MidiVolumeLevel(n / 10.0), levels[n]) << n;
	// Out-of-range input is clamped: above 1 gives full level, while tiny, negative and NaN values
	// give the floor.
	EXPECT_EQ(MidiVolumeLevel(1.5f), 0);
	EXPECT_EQ(MidiVolumeLevel(1e-6f), -9600);
	EXPECT_EQ(MidiVolumeLevel(-1.0f), -9600);
	EXPECT_EQ(MidiVolumeLevel(std::numeric_limits<float>::quiet_NaN()), -9600);
}

TEST_F(BgmTest, NothingPlaysBeforeALoad)
{
	bgm.Play(true);
	EXPECT_FALSE(bgm.IsPlaying());
	EXPECT_EQ(MaxPeak(50), 0);
}

TEST_F(BgmTest, GeneratedPieceSoundsAndStopsAtOnce)
{
	if (!HasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	bgm.Load(midi.c_str());
	bgm.Play(true);
	EXPECT_TRUE(bgm.IsPlaying());
	const int nPlaying = MaxPeak(100);
	EXPECT_GT(nPlaying, 100);
	bgm.Stop();
	EXPECT_FALSE(bgm.IsPlaying());
	BlockPeaks(10);  // the reverb dies away
	EXPECT_LT(MaxPeak(100), nPlaying / 20);
	EXPECT_EQ(output, "");
}

TEST_F(BgmTest, MissingFileUnloadsThePieceBeforeIt)
{
	if (!HasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	bgm.Load(midi.c_str());
	bgm.Play(true);
	bgm.Load((midi + ".missing").c_str());
	EXPECT_FALSE(bgm.IsPlaying());
	bgm.Play(true);
	EXPECT_FALSE(bgm.IsPlaying());
	BlockPeaks(10);
	EXPECT_LT(MaxPeak(100), 50);
	EXPECT_EQ(output, "");
}

TEST_F(BgmTest, VolumeSetsTheLevelAtOnceAndForLaterPlays)
{
	if (!HasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	bgm.Load(midi.c_str());
	// Levels are hundredths of a decibel: -903 is -9.03 dB, an amplitude of 10^(-0.4515), about
	// 0.354.
	const double fHalf = std::pow(10.0, -903 / 2000.0);
	struct Case {
		float fVolume;
		double fGain;
	} cases[] = {{1.0f, 1.0}, {0.5f, fHalf}, {1.5f, 1.0}, {-1.0f, 0.0}};
	double fFull = 0;
	for (const Case& c : cases) {
		bgm.SetVolume(c.fVolume);
		bgm.Play(false);
		const double fRms = Rms(AUDIO_RATE / 5);
		// The first case plays at full volume and becomes the reference for the others, so it must
		// stay first.
		if (fFull == 0) fFull = fRms;
		EXPECT_NEAR(fRms / fFull, c.fGain, 0.03) << c.fVolume;
	}
	bgm.SetVolume(1.0f);
	bgm.Play(false);
	// Skips the first 50 ms, so that both measurements cover the same 50 to 150 ms of the note and
	// differ only in volume.
	Rms(AUDIO_RATE / 20);
	bgm.SetVolume(0.5f);  // while it plays
	const double fLater = Rms(AUDIO_RATE / 10);
	bgm.SetVolume(1.0f);
	bgm.Play(false);
	Rms(AUDIO_RATE / 20);
	EXPECT_NEAR(fLater / Rms(AUDIO_RATE / 10), fHalf, 0.03);
}

TEST_F(BgmTest, KeepsTheNameOfTheLastLoad)
{
	const std::string longName = std::string(70, 'a') + ".mid";
	bgm.Load(longName.c_str());
	EXPECT_FALSE(bgm.IsName(longName.c_str()));
	// Only BGM_NAME_SZ - 1 characters are kept, so the full 74-character name no longer matches.
	EXPECT_TRUE(bgm.IsName(longName.substr(0, BGM_NAME_SZ - 1).c_str()));
	bgm.Load(midi.c_str());
	EXPECT_TRUE(bgm.IsName(midi.c_str()));
	bgm.Unload();
	EXPECT_TRUE(bgm.IsName(""));
	bgm.Play(true);
	EXPECT_FALSE(bgm.IsPlaying());
}

TEST(MidiPlayer, TimesCountThePlays)
{
	if (!HasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	CScratchDir dir;
	const std::string midi = dir.Write("one.mid", OneNoteMidi());
	struct Case {
		int nTimes;
		int nNotes;
	} cases[] = {{1, 1}, {0, 1}, {3, 3}, {-1, 5}};
	CMidiPlayer player(BGM_CHANNEL_MAX);
	player.Load(midi.c_str());
	for (const Case& c : cases) {
		player.Play(c.nTimes);
		EXPECT_EQ(CountNotes(BlockPeaks(400)), c.nNotes) << c.nTimes;
		player.Stop();
	}
}
