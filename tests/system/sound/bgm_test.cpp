/*
 * Renders music by hand through PlatformAudioMix and judges it by block peaks, RMS and counted
 * note starts. While a CAudioHold exists the tests do the mixing, so a piece moves on with the
 * frames a test asks for and not with the clock. The usual path is to write a MIDI file to the
 * scratch directory, load it, wait for the synthesizer, play, mix and then look at IsPlaying and
 * the captured debug text. Tests that expect audible notes are skipped when there is no soundfont;
 * those that look at state and messages run without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/synth.h"
#include "system/sound/bgm.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/audiohold.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/samplefiles.h"

namespace {
constexpr int BLOCK_FRAMES = AUDIO_RATE / 100;  // 10 ms

// Peaks of the next nBlocks blocks of 10 ms.
std::vector<int> BlockPeaks(int nBlocks)
{
	std::vector<int> peaks;
	// Two samples a frame, as the output is interleaved stereo.
	std::vector<int16_t> pcm(BLOCK_FRAMES * 2);
	for (int b = 0; b < nBlocks; ++b) {
		PlatformAudioMix(pcm.data(), BLOCK_FRAMES);
		int nPeak = 0;
		// The peak is taken as an int because the magnitude of -32768 does not fit in 16 bits.
		for (int16_t s : pcm) nPeak = std::max(nPeak, std::abs((int)s));
		peaks.push_back(nPeak);
	}
	return peaks;
}

// nBlocks must be at least 1, since max_element of an empty list gives end(), which cannot be
// read.
int MaxPeak(int nBlocks)
{
	const std::vector<int> peaks = BlockPeaks(nBlocks);
	return *std::max_element(peaks.begin(), peaks.end());
}

// Covers both channels together. It moves the mix on by nFrames, so tests also call it just to
// pass over a stretch and drop the result.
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
	// The threshold follows the loudest block, so the count does not depend on the volume. Peaks
	// of 0, 900, 800, 200, 900 give a threshold of 300 and two notes: the block of 800 continues
	// the first, and the 200 ends it. Silence gives a threshold of 0, which no block exceeds, and
	// so no notes.
	const int nThreshold = *std::max_element(peaks.begin(), peaks.end()) / 3;
	int nNotes = 0;
	bool bOn = false;
	for (int nPeak : peaks) {
		if (!bOn && nPeak > nThreshold) ++nNotes;
		bOn = nPeak > nThreshold;
	}
	return nNotes;
}

// Files that froze the game when played looped.
const uint8_t SMPTE_HEADER_ALONE[] = {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0xE7, 0x28};
const uint8_t HEADER_ALONE[] = {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x60};
const uint8_t HEADER_OF_ZEROS[] = {0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// N comes from the array's type, so bytes of zero are copied like others instead of ending the
// string.
template <size_t N>
std::string ArrayBytes(const uint8_t (&bytes)[N])
{
	return std::string(reinterpret_cast<const char*>(bytes), N);
}

class BgmTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		bgm.Init(nullptr);
		midi = dir.Write("one.mid", OneNoteMidi());
	}
	// The synthesizer readies itself on a thread of its own; the tests
	// mix once it is ready, as the headless runner does.
	void Load(const std::string& name)
	{
		bgm.Load(name.c_str());
		PlatformSynthWaitForSoundFonts();
	}
	// Members are destroyed in reverse order, so bgm goes while the scratch directory and the hold
	// still exist.
	CAudioHold hold;
	CScratchDir dir;
	CBgm bgm;
	std::string midi;
	CDebugCapture debug;
	// Refers to the capture's own string, so it has to be declared after debug; clearing it drops
	// the messages gathered so far.
	std::string& output = debug.Text();
};
}

TEST(MidiVolume, OptionLevelsAreExact)
{
	// Hundredths of a decibel. The levels above the floor fit 3000 * log10(volume) cut toward
	// zero: 0.5 gives -903.09 and so -903, and 0.1 gives -3000.
	const int32_t levels[] = {-9600, -3000, -2096, -1568, -1193, -903, -665, -464, -290, -137, 0};
	for (int n = 0; n <= 10; ++n) EXPECT_EQ(MidiVolumeLevel(n / 10.0), levels[n]) << n;
	// Volumes above 1 are held at 0. By the same curve 1e-6 would give -18000, so the floor of
	// -9600 takes over; negative numbers and NaN end at the floor as well.
	EXPECT_EQ(MidiVolumeLevel(1.5f), 0);
	EXPECT_EQ(MidiVolumeLevel(1e-6f), -9600);
	EXPECT_EQ(MidiVolumeLevel(-1.0f), -9600);
	EXPECT_EQ(MidiVolumeLevel(std::numeric_limits<float>::quiet_NaN()), -9600);
}

TEST_F(BgmTest, NothingPlaysBeforeALoad)
{
	// Played straight after Init, with no piece loaded. Silence is expected, so this needs no
	// soundfont.
	bgm.Play(true);
	EXPECT_FALSE(bgm.IsPlaying());
	EXPECT_EQ(MaxPeak(50), 0);
}

TEST_F(BgmTest, GeneratedPieceSoundsAndStopsAtOnce)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	Load(midi);
	bgm.Play(true);
	EXPECT_TRUE(bgm.IsPlaying());
	const int nPlaying = MaxPeak(100);
	EXPECT_GT(nPlaying, 100);
	bgm.Stop();
	EXPECT_FALSE(bgm.IsPlaying());
	BlockPeaks(10);  // the reverb dies away
	// The limit is a twentieth of the playing peak and not zero, because a faint rest of the
	// reverb may remain after 100 ms.
	EXPECT_LT(MaxPeak(100), nPlaying / 20);
	EXPECT_EQ(output, "");
}

// Once the reverb of a stopped piece has died away the synthesizer rests;
// the next play sounds at once, as loud as the first.
TEST_F(BgmTest, PieceSoundsAgainAfterTheSynthesizerRested)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	Load(midi);
	bgm.Play(true);
	const int nFirst = MaxPeak(100);
	bgm.Stop();
	// 500 blocks are 5 s, and the last one has to be exactly zero, not merely quiet.
	EXPECT_EQ(BlockPeaks(500).back(), 0);
	bgm.Play(true);
	const std::vector<int> peaks = BlockPeaks(100);
	// Block 2 covers 20 to 30 ms after the play, so a late start would fail here even if the
	// second's overall peak were right.
	EXPECT_GT(peaks[2], 100);
	EXPECT_NEAR(*std::max_element(peaks.begin(), peaks.end()), nFirst, nFirst / 50);
	EXPECT_EQ(output, "");
}

// The synthesizer readies itself on a thread of its own: a play asked for
// meanwhile waits for it and is not lost.
TEST_F(BgmTest, PieceAskedForBeforeTheSynthesizerIsReadyPlaysOnceItIs)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	// Calls bgm.Load directly, since the fixture's Load would wait for the synthesizer and take
	// away the very state under test.
	bgm.Load(midi.c_str());
	bgm.Play(true);
	EXPECT_TRUE(bgm.IsPlaying());
	PlatformSynthWaitForSoundFonts();
	EXPECT_GT(MaxPeak(100), 100);
	EXPECT_EQ(output, "");
}

// A run that mixes nothing loads no sound font: plays and stops still
// take effect, and a mix, should one come, is silent.
TEST_F(BgmTest, PieceOfARunWithoutSoundFontsPlaysAndStopsSilently)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	// The destructor turns font loading on again however the test is left, so that later tests are
	// not silenced. It has to exist before Load, which waits for the fonts.
	struct CNoSoundFonts {
		CNoSoundFonts() { PlatformSynthLoadSoundFonts(false); }
		~CNoSoundFonts() { PlatformSynthLoadSoundFonts(true); }
	} noSoundFonts;
	Load(midi);
	bgm.Play(true);
	EXPECT_TRUE(bgm.IsPlaying());
	EXPECT_EQ(MaxPeak(100), 0);
	bgm.Stop();
	EXPECT_FALSE(bgm.IsPlaying());
	EXPECT_EQ(output, "");
}

TEST_F(BgmTest, MissingFileUnloadsThePieceBeforeIt)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	Load(midi);
	bgm.Play(true);
	// Loaded while the first piece plays: the failed load must stop that piece and also leave
	// nothing for the next Play to start.
	Load(midi + ".missing");
	EXPECT_FALSE(bgm.IsPlaying());
	bgm.Play(true);
	EXPECT_FALSE(bgm.IsPlaying());
	BlockPeaks(10);
	EXPECT_LT(MaxPeak(100), 50);
	// Compared as a whole, so the Play after the failed load must not add a message of its own.
	EXPECT_EQ(output, "Music " + midi + ".missing cannot be opened\n");
}

TEST_F(BgmTest, VolumeSetsTheLevelAtOnceAndForLaterPlays)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	Load(midi);
	// -903 is the level for volume 0.5; 10^(-903/2000) is about 0.354, so half volume gives
	// roughly a third of the amplitude.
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
		// The first case must be volume 1, because its RMS becomes the measure for the others.
		if (fFull == 0) fFull = fRms;
		EXPECT_NEAR(fRms / fFull, c.fGain, 0.03) << c.fVolume;
	}
	bgm.SetVolume(1.0f);
	bgm.Play(false);
	// Both runs pass over 50 ms and measure the next 100 ms, so the ratio compares the same
	// stretch of the piece at volume 0.5 and at 1.
	Rms(AUDIO_RATE / 20);
	bgm.SetVolume(0.5f);  // while it plays
	const double fLater = Rms(AUDIO_RATE / 10);
	bgm.SetVolume(1.0f);
	bgm.Play(false);
	Rms(AUDIO_RATE / 20);
	EXPECT_NEAR(fLater / Rms(AUDIO_RATE / 10), fHalf, 0.03);
}

// What the synthesizer cannot read is refused at the load, in a line that
// names the file and the fault.
TEST_F(BgmTest, LoadKeepsOnlyWhatTheSynthesizerReads)
{
	// Cases built from this track and header change one part of the file, so the fault named can
	// be traced to that change. Where a file has two faults one is named: the SMPTE header alone
	// lacks its track too, but the timing is reported.
	const std::string track = MidiTrack(OneNoteEvents());
	const std::string header = MidiHeader(0, 1, 96);
	struct Case {
		const char* pWhat;
		std::string bytes;
		const char* pFault;  // null: it plays
	} cases[] = {
		{"SMPTE header alone", ArrayBytes(SMPTE_HEADER_ALONE), "SMPTE timing"},
		{"header alone", ArrayBytes(HEADER_ALONE), "track 1 of 1 is missing"},
		{"header of zeros", ArrayBytes(HEADER_OF_ZEROS), "a header of 0 bytes, not 6"},
		{"cut in the header", OneNoteMidi().substr(0, 12), "cut inside its header"},
		{"SMPTE division", MidiHeader(0, 1, 0xE728) + track, "SMPTE timing"},
		{"division 0", MidiHeader(0, 1, 0) + track, "a division of 0 ticks a beat"},
		{"no track counted", MidiHeader(0, 0, 96) + track, "no tracks"},
		{"format 3", MidiHeader(3, 1, 96) + track, "format 3"},
		{"header of 8 bytes", "MThd" + Be32(8) + Be16(0) + Be16(1) + Be16(96) + Be16(0) + track,
			"a header of 8 bytes, not 6"},
		{"fewer tracks than counted", MidiHeader(1, 2, 96) + track, "track 2 of 2 is missing"},
		{"track past the end", header + MidiTrack(OneNoteEvents(), OneNoteEvents().size() + 1),
			"track 1 runs past the end of the file"},
		{"empty tracks only", MidiHeader(1, 2, 96) + MidiTrack("") + MidiTrack(""), "all tracks are empty"},
		{"not MIDI", "This is a plain text file.", "not a standard MIDI file"},
		{"event cut by its track's end", header + MidiTrack(OneNoteEvents().substr(0, 6)),
			"track 1: an event cut by the end of the track"},
		{"unknown status byte", header + MidiTrack(std::string("\x00\xF4\x00", 3) + OneNoteEvents()),
			"track 1: the unknown status byte 0xF4"},
		{"delta of 5 bytes", header + MidiTrack(std::string("\x81\x81\x81\x81\x01\x90\x3C\x64", 8) + OneNoteEvents()),
			"track 1: a number longer than 4 bytes"},
		{"data byte first", header + MidiTrack(std::string("\x00\x3C\x64", 3) + OneNoteEvents()),
			"track 1: a data byte without a status"},
		{"RIFF without MIDI data", Riff("RMID", Chunk("LIST", "INFO")), "a RIFF file without MIDI data"},
		{"one track", OneNoteMidi(), nullptr},
		{"empty track first", MidiHeader(1, 2, 96) + MidiTrack("") + track, nullptr},
		{"other chunks after the tracks", OneNoteMidi() + "XFIR" + Be32(100), nullptr},
		{"other chunk first", header + "XFIR" + Be32(4) + "abcd" + track, nullptr},
		{"other chunks between tracks", MidiHeader(1, 2, 96) + track + "XFIR" + Be32(3) + "abc" + track, nullptr},
		{"in a RIFF file", Riff("RMID", Chunk("data", OneNoteMidi())), nullptr},
	};
	for (const Case& c : cases) {
		output.clear();
		const std::string path = dir.Write("case.mid", c.bytes);
		Load(path);
		bgm.Play(true);
		// Asked before any mixing, so a bad file must be refused by Load or Play. The second
		// check, after 100 ms, shows that an accepted file also survives being rendered.
		ASSERT_EQ(bgm.IsPlaying(), !c.pFault) << c.pWhat;
		BlockPeaks(10);
		EXPECT_EQ(bgm.IsPlaying(), !c.pFault) << c.pWhat;
		EXPECT_EQ(output, c.pFault ? "Music " + path + " cannot be played: " + c.pFault + "\n" : "") << c.pWhat;
	}
}

// Files that abc2midi and a small MIDI writer made: the ones the synthesizer
// reads once their wrapping and other chunks are gone play, the others are
// refused in one line.
TEST_F(BgmTest, FilesOtherProgramsWrite)
{
	const struct {
		const char* pName;
		const char* pFault;
	} cases[] = {
		{"abc2midi_tune.mid", nullptr},
		{"writer_riff.mid", nullptr},
		{"writer_unknown_chunk.mid", nullptr},
		{"writer_sysex.mid", nullptr},
		{"writer_sysex_split.mid", "track 1: a system-exclusive event in parts"},
		{"writer_smpte.mid", "SMPTE timing"},
		{"writer_long_header.mid", "a header of 8 bytes, not 6"},
		{"writer_truncated.mid", "track 1 runs past the end of the file"},
	};
	for (const auto& c : cases) {
		output.clear();
		const std::string path = dir.Write("sample.mid", SampleBytes("midi", c.pName));
		Load(path);
		bgm.Play(true);
		BlockPeaks(10);
		// Looks at the state and the message but not at the sound, which is why this test has no
		// skip for a missing soundfont.
		EXPECT_EQ(bgm.IsPlaying(), !c.pFault) << c.pName;
		EXPECT_EQ(output, c.pFault ? "Music " + path + " cannot be played: " + c.pFault + "\n" : "") << c.pName;
	}
}

// A looping player would start these again and again within one render.
TEST_F(BgmTest, PieceWithNothingToPlayEndsAtItsFirstRender)
{
	const std::string header = MidiHeader(0, 1, 96);
	// The length is given because the string starts with a zero byte, at which a plain C string
	// would end.
	const std::string end("\x00\xFF\x2F\x00", 4);
	std::string manyTracks = MidiHeader(1, 128, 96);
	for (int i = 0; i < 128; ++i) manyTracks += MidiTrack(OneNoteEvents());
	struct Case {
		const char* pWhat;
		std::string bytes;
	} cases[] = {
		{"end of track alone", header + MidiTrack(end)},
		{"notes at the start only", header + MidiTrack(std::string("\x00\x90\x3C\x64\x00\x80\x3C\x00", 8) + end)},
		{"events after the end", header + MidiTrack(end + OneNoteEvents())},
		{"tempo of two bytes", header + MidiTrack(std::string("\x00\xFF\x51\x02\x07\xA1", 6) + OneNoteEvents())},
		{"128 tracks", manyTracks},
	};
	for (const Case& c : cases) {
		// Both ways of playing must end the same: a looped piece without anything to repeat stops
		// too.
		for (bool bLoop : {true, false}) {
			output.clear();
			Load(dir.Write("case.mid", c.bytes));
			bgm.Play(bLoop);
			// The load accepts these files, so the piece counts as playing until the first mix
			// finds nothing in it.
			EXPECT_TRUE(bgm.IsPlaying()) << c.pWhat;
			BlockPeaks(10);
			EXPECT_FALSE(bgm.IsPlaying()) << c.pWhat << " " << bLoop;
			// One line of explanation is allowed but not required; more would mean a message for
			// each repeat.
			EXPECT_LE(std::count(output.begin(), output.end(), '\n'), 1) << c.pWhat << ": " << output;
		}
	}
}

TEST_F(BgmTest, PieceStartedInAMixOfAFewFramesPlaysOn)
{
	Load(midi);
	BlockPeaks(1);  // the synthesizer has rendered ahead
	bgm.Play(true);
	// Five frames are a small part of a 10 ms block, so the piece starts inside a very short mix
	// and must still be playing 100 ms later.
	std::vector<int16_t> pcm(5 * 2);
	PlatformAudioMix(pcm.data(), 5);
	BlockPeaks(10);
	EXPECT_TRUE(bgm.IsPlaying());
}

TEST_F(BgmTest, KeepsTheNameOfTheLastLoad)
{
	// 74 characters, more than is kept: the stored name ends after BGM_NAME_SZ - 1 characters and
	// the full one no longer matches. No such file is written, so this also shows that a failed
	// load keeps its name.
	const std::string longName = std::string(70, 'a') + ".mid";
	Load(longName);
	EXPECT_FALSE(bgm.IsName(longName.c_str()));
	EXPECT_TRUE(bgm.IsName(longName.substr(0, BGM_NAME_SZ - 1).c_str()));
	Load(midi);
	EXPECT_TRUE(bgm.IsName(midi.c_str()));
	bgm.Unload();
	EXPECT_TRUE(bgm.IsName(""));
	bgm.Play(true);
	EXPECT_FALSE(bgm.IsPlaying());
}

TEST(MidiPlayer, TimesCountThePlays)
{
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	CAudioHold hold;
	CScratchDir dir;
	const std::string midi = dir.Write("one.mid", OneNoteMidi());
	struct Case {
		int nTimes;
		int nNotes;
	} cases[] = {{1, 1}, {0, 1}, {3, 3}, {-1, 5}};
	CMidiPlayer player(BGM_CHANNEL_MAX);
	player.Load(midi.c_str());
	PlatformSynthWaitForSoundFonts();
	for (const Case& c : cases) {
		player.Play(c.nTimes);
		// 400 blocks are 4 s. A count of 0 plays once, just as 1 does, and 3 plays three times
		// within that span. With -1 the piece goes on repeating, and 5 is the number of starts
		// that fall into the 4 s.
		EXPECT_EQ(CountNotes(BlockPeaks(400)), c.nNotes) << c.nTimes;
		player.Stop();
	}
}
