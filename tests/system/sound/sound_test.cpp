/*
 * Loads wave files into the numbered slots of a CDSound, mixes its output by hand and measures it:
 * zero crossings give the pitch, RMS and peak the level, and the platform's log the starts and
 * stops of voices. SoundTest opens the device on SDL's dummy driver under a CAudioHold, so sound
 * advances with the frames a test mixes. The two SoundDevice tests work without the hold, one with
 * a driver that cannot be opened and one with a device that runs by itself. CStuckSource stops a
 * mix halfway to show that the game's calls do not wait for it.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/audiohold.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/samplefiles.h"

namespace {
constexpr int FRAMES_PER_SEC = AUDIO_RATE;
// A half-scale tone at full volume in the output, under the mix's headroom.
const double HALF_SCALE_MIXED = 16384 * PlatformLevelGain(AUDIO_HEADROOM);

// Moves the sound on by nFrames, so a call whose result is dropped simply lets that much time
// pass.
std::vector<int16_t> Mix(int nFrames)
{
	std::vector<int16_t> out(nFrames * 2);
	PlatformAudioMix(out.data(), nFrames);
	return out;
}

// Sign changes of one channel of interleaved stereo frames.
int ZeroCrossings(const std::vector<int16_t>& pcm, int nChannel)
{
	int nCount = 0;
	// Starts at the channel's second sample and compares it with the one two places back, its
	// neighbour in the same channel. Zero counts as positive: 5, 0, -4, -1, 2 has two changes.
	for (size_t i = nChannel + 2; i < pcm.size(); i += 2)
		if ((pcm[i - 2] < 0) != (pcm[i] < 0)) ++nCount;
	return nCount;
}

double Rms(const std::vector<int16_t>& pcm)
{
	double sum = 0;
	for (int16_t s : pcm) sum += double(s) * s;
	return std::sqrt(sum / pcm.size());
}

int Peak(const std::vector<int16_t>& pcm)
{
	int nPeak = 0;
	for (int16_t s : pcm) nPeak = std::max(nPeak, std::abs((int)s));
	return nPeak;
}

// A sound device on the dummy driver, held so that the tests do the mixing.
class SoundTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Must come before Init, as SDL looks at this variable when it opens its audio.
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		ASSERT_TRUE(sound.Init(nullptr, 44100, 2, 16));
		// Empties the log, so that a test which reads it finds the events of its own calls.
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		sound.Release();
	}

	bool Load(int nSlot, const std::string& bytes, const char* pName = "test.wav")
	{
		return sound.LoadWave(nSlot, dir.Write(pName, bytes).c_str());
	}
	// A 1 kHz tone of 16 bits at 44,100 Hz, mono.
	bool LoadTone(int nSlot, double fSeconds = 0.5)
	{
		// The slot number is part of the file name, so tones for different slots do not overwrite
		// each other's file.
		return Load(nSlot, SineWave(1, 44100, 16, 1000, 1000, fSeconds), ("tone" + std::to_string(nSlot) + ".wav").c_str());
	}

	// Declared before sound and so destroyed after it: the hold lasts for the whole life of the
	// device object.
	CAudioHold hold;
	CScratchDir dir;
	CDSound sound;
	CDebugCapture debug;
	std::string& output = debug.Text();
};

// A source that, once the mixer calls it, waits until it is let go.
class CStuckSource {
public:
	static void Render(float*, int, void* pUser)
	{
		CStuckSource* p = static_cast<CStuckSource*>(pUser);
		std::unique_lock<std::mutex> lock(p->cLock_);
		p->bEntered_ = true;
		p->cWake_.notify_all();
		// The wait gives up cLock_ while it sleeps, so LetGo can take it. bLetGo_ stays true, so a
		// later call returns at once. Nothing is written to the buffer.
		p->cWake_.wait(lock, [p] { return p->bLetGo_; });
	}
	void WaitUntilEntered()
	{
		std::unique_lock<std::mutex> lock(cLock_);
		// The flag is tested before sleeping, so it does not matter whether the mixer got to
		// Render first.
		cWake_.wait(lock, [this] { return bEntered_; });
	}
	void LetGo()
	{
		std::lock_guard<std::mutex> lock(cLock_);
		bLetGo_ = true;
		cWake_.notify_all();
	}

private:
	std::mutex cLock_;
	std::condition_variable cWake_;
	// Both flags are read and written under cLock_ and go from false to true once, so an object
	// serves for a single blocked mix.
	bool bEntered_ = false;
	bool bLetGo_ = false;
};

struct PitchCase {
	int nChannels;
	int nRate;
	int nBits;
};

class SoundPitchTest : public SoundTest, public ::testing::WithParamInterface<PitchCase> {};
}

// 1 kHz on the left, 500 Hz on the right (mono: 1 kHz on both) at half scale.
TEST_P(SoundPitchTest, PlaysAtItsPitchAndLevel)
{
	const PitchCase& c = GetParam();
	ASSERT_TRUE(Load(7, SineWave(c.nChannels, c.nRate, c.nBits, 1000, 500, 0.5)));
	ASSERT_TRUE(sound.Play(7));
	const std::vector<int16_t> pcm = Mix(FRAMES_PER_SEC / 4);
	// A tone crosses zero twice a cycle, so 1 kHz gives 500 crossings in a quarter of a second and
	// 500 Hz gives 250. A mono file is heard on both sides, hence 500 on the right as well.
	EXPECT_NEAR(ZeroCrossings(pcm, 0), 500, 3);
	EXPECT_NEAR(ZeroCrossings(pcm, 1), c.nChannels == 2 ? 250 : 500, 3);
	EXPECT_NEAR(Peak(pcm), HALF_SCALE_MIXED, HALF_SCALE_MIXED * 0.025);
	// The RMS of a sine is its peak divided by the square root of 2.
	EXPECT_NEAR(Rms(pcm), HALF_SCALE_MIXED / std::sqrt(2.0), HALF_SCALE_MIXED * 0.018);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundPitchTest,
	::testing::Values(PitchCase{1, 22050, 8}, PitchCase{1, 44100, 8}, PitchCase{2, 22050, 8}, PitchCase{2, 44100, 8},
		PitchCase{1, 22050, 16}, PitchCase{1, 44100, 16}, PitchCase{2, 22050, 16}, PitchCase{2, 44100, 16},
		PitchCase{1, 11025, 16}, PitchCase{2, 48000, 16}),
	[](const ::testing::TestParamInfo<PitchCase>& info) {
		// Builds the readable part of the test's name: {2, 22050, 8} becomes Stereo8Bit22050Hz.
		// GoogleTest wants these names unique and made of letters, digits and underscores.
		const PitchCase& c = info.param;
		return std::string(c.nChannels == 1 ? "Mono" : "Stereo") + std::to_string(c.nBits) + "Bit" +
			std::to_string(c.nRate) + "Hz";
	});

TEST_F(SoundTest, FmtChunksOf16BytesAndMoreLoad)
{
	const std::string data = Chunk("data", SinePcm(1, 22050, 16, 1000, 1000, 0.1));
	int nSlot = 0;
	// Each size gets a slot of its own, because a loaded slot refuses another file.
	for (int nSize : {16, 18, 20, 40}) {
		EXPECT_TRUE(Load(nSlot, Riff("WAVE", FmtChunk(1, 1, 22050, 16, nSize) + data))) << nSize;
		EXPECT_TRUE(sound.Play(nSlot++));
	}
	EXPECT_EQ(output, "");
}

TEST_F(SoundTest, BrokenFilesShowTheirMessageAndLeaveTheSlotEmpty)
{
	const std::string fmt = FmtChunk(1, 1, 22050, 16);
	const std::string data = Chunk("data", SinePcm(1, 22050, 16, 1000, 1000, 0.1));
	struct Case {
		const char* pWhat;
		std::string bytes;
		const char* pMessage;
	} cases[] = {
		{"text", "This is a plain text file, not a sound.\r\n", "[DSOUND-ERROR] test.wav：WAVEではありません\n"},
		{"other form", Riff("AVI ", fmt + data), "[DSOUND-ERROR] test.wav：WAVEではありません\n"},
		{"no fmt", Riff("WAVE", data), "[DSOUND-ERROR] test.wav：fmt チャンクが見つからない\n"},
		{"short fmt", Riff("WAVE", FmtChunk(1, 1, 22050, 16, 14) + data),
			"[DSOUND-ERROR] test.wav：fmt チャンクが読めません\n"},
		{"no data", Riff("WAVE", fmt), "[DSOUND-ERROR] test.wav：dataチャンクが見つかりません\n"},
		{"empty data", Riff("WAVE", fmt + Chunk("data", "")), "[DSOUND-ERROR] test.wav：オフバッファが生成されません\n"},
		// Samples to convert, but none: nothing is copied from or to nowhere.
		{"empty 24-bit data", Riff("WAVE", FmtChunk(1, 1, 11025, 24) + Chunk("data", "")),
			"[DSOUND-ERROR] test.wav：再生できない形式です（形式0x0001、24ビット、1チャンネル）\n"},
		{"MP3 inside", Riff("WAVE", FmtChunk(0x55, 1, 22050, 0) + data),
			"[DSOUND-ERROR] test.wav：再生できない形式です（形式0x0055、0ビット、1チャンネル）\n"},
		{"GSM from sox", SampleBytes("wave", "sox_gsm.wav"),
			"[DSOUND-ERROR] test.wav：再生できない形式です（形式0x0031、0ビット、1チャンネル）\n"},
		{"extensible of MP3", [&] {
			std::string ext = SampleBytes("wave", "pcm16_extensible.wav");
			// 12 bytes of RIFF header, 8 of chunk header and 24 into the fmt data make 44. The
			// bits and channels stay valid, so the refusal, which names 0x0055, must come from the
			// subformat and not from the outer format tag.
			ext[44] = 0x55;  // the subformat
			return ext;
		}(),
			"[DSOUND-ERROR] test.wav：再生できない形式です（形式0x0055、16ビット、1チャンネル）\n"},
	};
	for (const Case& c : cases) {
		output.clear();
		dir.Write("test.wav", c.bytes);
		// Loaded by its bare name and not by the path that Write returns, so the messages can be
		// compared as fixed text. Slot 3 serves for all cases, since a failed load must leave it
		// empty.
		EXPECT_FALSE(sound.LoadWave(3, "test.wav")) << c.pWhat;
		EXPECT_EQ(output, c.pMessage) << c.pWhat;
		EXPECT_FALSE(sound.Play(3)) << c.pWhat;
		// -1 is the answer for a slot without a sound; a loaded one reports its volume.
		EXPECT_EQ(sound.GetVolume(3), -1) << c.pWhat;
	}
	// Neither the failed loads nor the refused plays may have started or stopped a voice.
	EXPECT_TRUE(PlatformAudioTakeLog().empty());
}

// What sox writes: PCM in a plain and in an extensible header, through a pipe
// (its header claims more data than the file holds), and the codings that
// SDL decodes. Each plays the 440 Hz tone of the plain 16-bit file.
TEST_F(SoundTest, FilesThatSoxWritesPlayTheirTone)
{
	const auto played = [&](const std::string& bytes, const char* pWhat) {
		output.clear();
		EXPECT_TRUE(Load(9, bytes)) << pWhat;
		EXPECT_EQ(output, "") << pWhat;
		EXPECT_TRUE(sound.Play(9)) << pWhat;
		const std::vector<int16_t> pcm = Mix(FRAMES_PER_SEC / 20);
		// Frees slot 9 for the next file; while it held a sound, the next load would be refused.
		sound.Unload(9);
		return pcm;
	};
	const std::vector<int16_t> plain = played(SampleBytes("wave", "sox_16bit.wav"), "plain");
	// 440 Hz crosses zero 880 times a second, so 44 times in a twentieth of a second. This is an
	// assertion because the files below are all measured against this one.
	ASSERT_NEAR(ZeroCrossings(plain, 0), 44, 1);
	// The samples in these two are the same PCM and differ in the header alone, so the output must
	// match sample for sample and not just nearly.
	for (const char* pName : {"pcm16_extensible.wav", "sox_16bit_pipe.wav"})
		EXPECT_EQ(played(SampleBytes("wave", pName), pName), plain) << pName;
	// Coded files come near; four channels are mixed down to two.
	for (const char* pName : {"sox_24bit.wav", "sox_float.wav", "sox_ulaw.wav", "sox_alaw.wav", "sox_ms_adpcm.wav",
			 "sox_ima_adpcm.wav", "sox_4ch.wav"}) {
		const std::vector<int16_t> pcm = played(SampleBytes("wave", pName), pName);
		EXPECT_NEAR(ZeroCrossings(pcm, 0), 44, 2) << pName;
		EXPECT_NEAR(ZeroCrossings(pcm, 1), 44, 2) << pName;
		// The mixdown of four channels to two may change the level, so that file gets a tolerance
		// of half instead of a twentieth.
		EXPECT_NEAR(Rms(pcm) / Rms(plain), 1.0, std::string(pName) == "sox_4ch.wav" ? 0.5 : 0.05) << pName;
	}
}

// Files the loader used to refuse: six channels, and a data chunk that runs
// past the end of the file, whose frames that are there play.
TEST_F(SoundTest, MoreChannelsAndCutDataLoad)
{
	const std::string fmt = FmtChunk(1, 1, 22050, 16);
	const std::string pcm = SinePcm(1, 22050, 16, 1000, 1000, 0.1);
	EXPECT_TRUE(Load(4, Riff("WAVE", FmtChunk(1, 6, 22050, 16) + Chunk("data", SinePcm(6, 22050, 16, 1000, 1000, 0.1)))));
	EXPECT_TRUE(sound.Play(4));
	EXPECT_GT(Peak(Mix(FRAMES_PER_SEC / 20)), 1000);
	// The chunk's pad byte is not there either; the half frame at the end is dropped.
	const std::string cut = Riff("WAVE", fmt + Chunk("data", pcm + "x", 0x7FFFFFF0));
	// The x adds half a frame and makes the data's length odd, so a pad byte follows; cutting the
	// last byte of the file removes it again. The chunk still claims 0x7FFFFFF0 bytes, far more
	// than there are.
	EXPECT_TRUE(Load(5, cut.substr(0, cut.size() - 1)));
	EXPECT_TRUE(sound.Play(5));
	// Slot 4 has half of its 0.1 s left to play here. It is a 1 kHz tone too, so the crossings
	// counted below remain those of a single tone.
	const std::vector<int16_t> mix = Mix(FRAMES_PER_SEC / 5);
	EXPECT_NEAR(ZeroCrossings(mix, 0), 200, 3);  // 0.1 s of 1 kHz, then silence
	EXPECT_FALSE(sound.IsPlaying(5));
	EXPECT_EQ(output, "");
}

TEST_F(SoundTest, MissingFileNamesItInTheMessage)
{
	EXPECT_FALSE(sound.LoadWave(0, "data/se/none.wav"));
	EXPECT_EQ(output, "[DSOUND-ERROR] ファイル：data/se/none.wavがオープンできません\n");
}

TEST_F(SoundTest, LongFileNameIsCutAtACharacterInTheMessage)
{
	std::string name = "data/";
	while (name.size() < 150) name += "効果音";
	EXPECT_FALSE(sound.LoadWave(0, name.c_str()));
	const std::string head = "[DSOUND-ERROR] ファイル：";
	const std::string tail = "がオープンできません\n";
	ASSERT_GT(output.size(), head.size() + tail.size());
	EXPECT_EQ(output.compare(0, head.size(), head), 0);
	EXPECT_EQ(output.compare(output.size() - tail.size(), tail.size(), tail), 0);
	// What stands between the fixed head and tail is the part of the name that was kept, which
	// must be the beginning of the name.
	const std::string kept = output.substr(head.size(), output.size() - head.size() - tail.size());
	// The size limit applies to the text without its prefix and line end, so both are taken off
	// before comparing.
	const size_t nText = output.size() - std::strlen("[DSOUND-ERROR] ") - std::strlen("\n");
	EXPECT_LE(nText, (size_t)DSOUND_MSG_SZ - 1);
	EXPECT_GE(nText, (size_t)DSOUND_MSG_SZ - 2);  // the name fills what room there is
	EXPECT_EQ(kept, name.substr(0, kept.size()));
	EXPECT_EQ((kept.size() - 5) % 2, 0u);  // whole characters after "data/"
}

TEST_F(SoundTest, LoadedSlotKeepsItsSoundSilently)
{
	ASSERT_TRUE(LoadTone(4));
	// These bytes would bring up a message in an empty slot. Silence together with false shows
	// that an occupied slot turns the load away before the contents matter.
	EXPECT_FALSE(Load(4, "not a wave"));
	EXPECT_EQ(output, "");
	ASSERT_TRUE(sound.Play(4));
	EXPECT_NEAR(ZeroCrossings(Mix(FRAMES_PER_SEC / 10), 0), 200, 3);
}

TEST_F(SoundTest, PlayingAgainRestartsFromTheBeginning)
{
	ASSERT_TRUE(LoadTone(2));
	ASSERT_TRUE(sound.Play(2));
	// 1,000 and 3,000 frames are less than a fifth of the half-second tone, so it is still
	// sounding when Play is called again.
	const std::vector<int16_t> first = Mix(1000);
	Mix(3000);
	ASSERT_TRUE(sound.Play(2));
	EXPECT_EQ(Mix(1000), first);
	const std::vector<PlatformVoiceEvent> log = PlatformAudioTakeLog();
	// Play on a sounding slot logs a stop and then a start, so two calls give three events: start,
	// stop, start.
	ASSERT_EQ(log.size(), 3u);
	EXPECT_TRUE(log[0].bPlay);
	EXPECT_FALSE(log[1].bPlay);
	EXPECT_TRUE(log[2].bPlay);
	for (const PlatformVoiceEvent& e : log) EXPECT_EQ(e.nVoice, 2);
}

TEST_F(SoundTest, SoundPlaysOnceUnlessItsSlotLoops)
{
	ASSERT_TRUE(LoadTone(9, 0.05));
	ASSERT_TRUE(sound.Play(9));
	// Twice the length of the sound, enough to run past its end without a loop.
	Mix(FRAMES_PER_SEC / 10);
	EXPECT_FALSE(sound.IsPlaying(9));
	EXPECT_EQ(Peak(Mix(1000)), 0);

	ASSERT_TRUE(sound.SetLoop(9, DSOUND_LOOP_ON));
	for (int nPlay = 0; nPlay < 2; ++nPlay) {  // the flag stays for later plays
		ASSERT_TRUE(sound.Play(9));
		Mix(FRAMES_PER_SEC / 10);
		EXPECT_TRUE(sound.IsPlaying(9));
		// 0.05 s of 1 kHz is 50 whole cycles, so the end joins the beginning smoothly and
		// repeating adds no crossings to the 200 of an unbroken tone.
		EXPECT_NEAR(ZeroCrossings(Mix(FRAMES_PER_SEC / 10), 0), 200, 3);
	}
	const std::vector<PlatformVoiceEvent> log = PlatformAudioTakeLog();
	ASSERT_FALSE(log.empty());
	// The oldest event is the play made before SetLoop, and the newest is the last looped one; the
	// flag is logged as it stood at the play.
	EXPECT_FALSE(log.front().bLoop);
	EXPECT_TRUE(log.back().bLoop);

	ASSERT_TRUE(sound.SetLoop(9, DSOUND_LOOP_OFF));
	ASSERT_TRUE(sound.Play(9));
	Mix(FRAMES_PER_SEC / 10);
	EXPECT_FALSE(sound.IsPlaying(9));
}

TEST_F(SoundTest, StopRewindsButPauseKeepsThePosition)
{
	ASSERT_TRUE(LoadTone(1));
	ASSERT_TRUE(sound.Play(1));
	// head holds frames 0 to 1,999 and next holds 2,000 to 3,999. Later output is compared with
	// them to tell where the sound went on.
	const std::vector<int16_t> head = Mix(2000);
	const std::vector<int16_t> next = Mix(2000);

	ASSERT_TRUE(sound.Play(1));
	Mix(2000);
	EXPECT_TRUE(sound.Pause(1));
	EXPECT_FALSE(sound.Stop(1));  // not playing: the position stays
	EXPECT_EQ(Peak(Mix(500)), 0);
	EXPECT_TRUE(sound.Resume(1));
	// Exactly the second stretch: the pause, the refused Stop and the 500 silent frames have not
	// moved the position.
	EXPECT_EQ(Mix(2000), next);

	EXPECT_TRUE(sound.Stop(1));
	EXPECT_FALSE(sound.IsPlaying(1));
	// Resume starts a stopped slot as well, now from frame 0, since this Stop found the sound
	// playing and rewound it.
	EXPECT_TRUE(sound.Resume(1));
	EXPECT_EQ(Mix(2000), head);
}

TEST_F(SoundTest, VolumeFollowsTheGameScale)
{
	// Volumes are clamped to 0 to 50, and each step below 50 is one decibel: 25 gives 10^(-25/20),
	// about 0.0562, and 0 gives 10^(-50/20), about 0.0032, which is very quiet but not silent.
	struct Case {
		int nVolume;
		int nReported;
		double fGain;
	} cases[] = {{50, 50, 1.0}, {25, 25, 0.056234}, {0, 0, 0.0031623}, {-5, 0, 0.0031623}, {70, 50, 1.0}};
	ASSERT_TRUE(LoadTone(0));
	for (const Case& c : cases) {
		sound.SetVolumeAll(c.nVolume);
		EXPECT_EQ(sound.GetVolume(0), c.nReported) << c.nVolume;
		ASSERT_TRUE(sound.Play(0));
		// The fixed 0.0003 on top of the 3 percent allows for rounding to 16 bits: at volume 0 the
		// half-scale tone peaks at no more than about 52 steps, where rounding weighs heavily.
		EXPECT_NEAR(Rms(Mix(4410)) / (HALF_SCALE_MIXED / std::sqrt(2.0)), c.fGain, c.fGain * 0.03 + 0.0003) << c.nVolume;
	}
}

TEST_F(SoundTest, SoundLoadedLaterPlaysAtTheCurrentVolume)
{
	// Set while the slots are empty, so the volume has to be remembered and applied when a sound
	// is loaded.
	sound.SetVolumeAll(25);
	ASSERT_TRUE(LoadTone(5));
	EXPECT_EQ(sound.GetVolume(5), 25);
	ASSERT_TRUE(sound.Play(5));
	EXPECT_NEAR(Rms(Mix(4410)) / (HALF_SCALE_MIXED / std::sqrt(2.0)), 0.056234, 0.002);
}

TEST_F(SoundTest, SlotNumbersOutsideTheRange)
{
	CAssertCapture capture;
	EXPECT_FALSE(sound.Play(DSOUND_SLOT_MAX));
	EXPECT_EQ(capture.Count(), 1u);
	EXPECT_FALSE(sound.Play(-1));
	EXPECT_EQ(capture.Count(), 2u);
	EXPECT_TRUE(capture.Has("0 <= nSlot && nSlot < DSOUND_SLOT_MAX"));
	EXPECT_FALSE(sound.LoadWave(DSOUND_SLOT_MAX, "x.wav"));
	EXPECT_FALSE(sound.Stop(-1));
	EXPECT_FALSE(sound.IsPlaying(DSOUND_SLOT_MAX));
	EXPECT_FALSE(sound.SetLoop(-1, DSOUND_LOOP_ON));
	EXPECT_EQ(sound.GetVolume(DSOUND_SLOT_MAX), -1);
	// Still 2: Play asserts its slot number, while the other calls turn a bad one away with false
	// or -1 and no assertion.
	EXPECT_EQ(capture.Count(), 2u);
	EXPECT_EQ(output.find("DSOUND-ERROR"), std::string::npos);
}

TEST_F(SoundTest, StopAllAndUnload)
{
	ASSERT_TRUE(LoadTone(10));
	ASSERT_TRUE(LoadTone(11));
	sound.PlayAll();
	EXPECT_TRUE(sound.IsPlaying(10));
	EXPECT_TRUE(sound.IsPlaying(11));
	sound.StopAll();
	EXPECT_FALSE(sound.IsPlaying(10));
	EXPECT_FALSE(sound.IsPlaying(11));
	// Silent from the first frame after StopAll, so the sounds are cut off and do not fade out.
	EXPECT_EQ(Peak(Mix(1000)), 0);

	ASSERT_TRUE(sound.Play(10));
	// Unloading a sounding slot is allowed and stops it.
	EXPECT_TRUE(sound.Unload(10));
	EXPECT_FALSE(sound.IsPlaying(10));
	EXPECT_FALSE(sound.Play(10));
	EXPECT_TRUE(LoadTone(10));  // an unloaded slot takes a new sound
}

TEST_F(SoundTest, GameCallsDoNotWaitForAMixInProgress)
{
	ASSERT_TRUE(LoadTone(0));
	CBgm bgm;
	bgm.Init(nullptr);
	const std::string midi = dir.Write("one.mid", OneNoteMidi());
	CStuckSource stuck;
	ASSERT_TRUE(PlatformAudioAddSource(&CStuckSource::Render, &stuck));
	// This thread enters the mix and stays inside Render, so the mix is still in progress during
	// the calls below.
	std::thread mixer([] { Mix(1000); });
	stuck.WaitUntilEntered();
	// The calls run on a thread of their own, so that one which blocks can be timed out instead of
	// hanging the test.
	std::future<void> calls = std::async(std::launch::async, [&] {
		sound.Play(0);
		sound.IsPlaying(0);
		sound.SetVolumeAll(25);
		sound.Stop(0);
		bgm.Load(midi.c_str());
		bgm.Play(true);
		bgm.SetVolume(0.5f);
		bgm.IsPlaying();
		bgm.Stop();
	});
	// Only a failing run waits this long.
	const bool bReturned = calls.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
	// Done whether or not the calls returned: without it mixer.join() would wait forever, and
	// calls held up by the mix could not finish.
	stuck.LetGo();
	mixer.join();
	calls.wait();
	// The source points at the local variable stuck, so it has to be removed before that goes out
	// of scope, and after the mixer thread has left it.
	PlatformAudioRemoveSource(&CStuckSource::Render, &stuck);
	EXPECT_TRUE(bReturned);
}

TEST(SoundDevice, FailedDeviceLeavesEverySlotSilent)
{
	// The variable stays set for the whole process, so each test that opens a device sets it
	// first.
	setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
	CDebugCapture debug;
	std::string& output = debug.Text();
	CDSound sound;
	EXPECT_FALSE(sound.Init(nullptr, 44100, 2, 16));
	EXPECT_EQ(output, "[DSOUND-ERROR] ダイレクトサウンドオブジェクトの生成に失敗\n");
	CScratchDir dir;
	output.clear();
	// The file is a good one, so the failure comes from the missing device. Init has reported that
	// already, and the load adds no message.
	EXPECT_FALSE(sound.LoadWave(0, dir.Write("tone.wav", SineWave(1, 22050, 16, 1000, 1000, 0.1)).c_str()));
	EXPECT_EQ(output, "");
	EXPECT_FALSE(sound.Play(0));
}

TEST(SoundDevice, RunningDevicePlaysSoundsThrough)
{
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	CDSound sound;
	ASSERT_TRUE(sound.Init(nullptr, 44100, 2, 16));
	CScratchDir dir;
	ASSERT_TRUE(sound.LoadWave(0, dir.Write("tone.wav", SineWave(1, 22050, 16, 1000, 1000, 0.05)).c_str()));
	ASSERT_TRUE(sound.Play(0));
	// Without a hold the device's own thread does the mixing, so the test has to wait in real
	// time. The sound lasts 0.05 s; the limit of 5 s turns a device that stands still into a
	// failure instead of a hang.
	const uint64_t nStart = PlatformGetMilliseconds();
	while (sound.IsPlaying(0) && PlatformGetMilliseconds() - nStart < 5000) usleep(1000);
	EXPECT_FALSE(sound.IsPlaying(0));
	sound.Release();
}
