/*
 * Checks the path from raw input to the control word for the keyboard, joystick and replay
 * devices, and for the tape that feeds the replay. The first tests set keys or a pad on a fake
 * reader, poll once per frame and compare bits; the last group uses SDL's dummy drivers and a
 * virtual pad instead. Key and button maps are reached by static calls and belong to no device
 * object. A pad's rest and a replay's position do, and they carry over from poll to poll, so the
 * rows of a frame table depend on their order.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/fakeinput.h"
#include "tests/fixtures/sdldummy.h"
#include "system/control/controlid.h"
#include "system/control/ctldevjoystick.h"
#include "system/control/ctldevkeybord.h"
#include "system/control/ctldevreplay.h"
#include "system/control/replaytape.h"

namespace {
// What the device writes, whatever the word held before.
uint32_t PollState(CCtlDev& device)
{
	// Set bits on the way in expose a GetState that ORs into the word or leaves it alone.
	uint32_t nWord = 0xFFFFFFFF;
	device.GetState(nWord);
	return nWord;
}

class KeybordTest : public ::testing::Test {
protected:
	uint32_t Poll() { return PollState(cDevice); }
	CFakeInput fake;
	CCtlDevKeybord cDevice;
};
}  // namespace

TEST_F(KeybordTest, DefaultKeys)
{
	const struct {
		int nKey;
		uint32_t nBit;
	} cases[] = {
		{VKEY_UP, CTLBIT_UP}, {VKEY_DOWN, CTLBIT_DOWN}, {VKEY_LEFT, CTLBIT_LEFT}, {VKEY_RIGHT, CTLBIT_RIGHT},
		{'X', CTLBIT_A}, {'Z', CTLBIT_B}, {'C', CTLBIT_C}, {'A', CTLBIT_X}, {'S', CTLBIT_Y}, {'D', CTLBIT_Z},
		{VKEY_PAGEUP, CTLBIT_LS}, {VKEY_PAGEDOWN, CTLBIT_RS}, {VKEY_SPACE, CTLBIT_LS2}, {VKEY_ESC, CTLBIT_RS2},
		{VKEY_ENTER, CTLBIT_START}, {'Q', 0}, {VKEY_LBUTTON, 0},
	};
	for (const auto& c : cases) {
		fake.ReleaseAll();
		fake.Press(c.nKey);
		EXPECT_EQ(c.nBit, Poll()) << "key " << c.nKey;
	}
	fake.ReleaseAll();
	EXPECT_EQ(0u, Poll());
}

TEST_F(KeybordTest, AltHidesEveryKey)
{
	for (int nKey : {int(VKEY_UP), int('X'), int('Z'), int(VKEY_ENTER), int(VKEY_ESC)}) fake.Press(nKey);
	// The keys must first give their bits, or the zero after ALT could come from keys that were
	// never seen.
	EXPECT_EQ(CTLBIT_UP | CTLBIT_A | CTLBIT_B | CTLBIT_START | CTLBIT_RS2, Poll());
	fake.Press(VKEY_ALT);
	EXPECT_EQ(0u, Poll());
}

TEST_F(KeybordTest, KeyMapEditing)
{
	// Space already drives LS2 and now drives A as well, so one press gives both bits. FindControl
	// returns a single id, here the lower one. X is left without a control, hence the -1.
	CCtlDevKeybord::SetKeyMap(CTLID_A, VKEY_SPACE);
	EXPECT_EQ(VKEY_SPACE, CCtlDevKeybord::GetKeyMap(CTLID_A));
	EXPECT_EQ(CTLID_A, CCtlDevKeybord::FindControl(VKEY_SPACE));
	EXPECT_EQ(-1, CCtlDevKeybord::FindControl('X'));
	fake.Press(VKEY_SPACE);
	EXPECT_EQ(CTLBIT_A | CTLBIT_LS2, Poll());

	uint8_t keys[CTLID_MAX];
	// The defaults are untouched by the edit above, so writing this array back also undoes the
	// binding of A to space.
	CCtlDevKeybord::GetDefaultKeyMap(keys);
	EXPECT_EQ('X', keys[CTLID_A]);
	keys[CTLID_START] = 'Q';
	CCtlDevKeybord::SetKeyMapAll(keys);
	uint8_t live[CTLID_MAX];
	CCtlDevKeybord::GetKeyMapAll(live);
	EXPECT_EQ('X', live[CTLID_A]);
	EXPECT_EQ('Q', live[CTLID_START]);
	CCtlDevKeybord::ResetKeyMap();
	EXPECT_EQ(VKEY_ENTER, CCtlDevKeybord::GetKeyMap(CTLID_START));
}

TEST_F(KeybordTest, KeyMapIndexOutOfRange)
{
	uint8_t before[CTLID_MAX];
	CCtlDevKeybord::GetKeyMapAll(before);
	// The id is unsigned, so one upper bound also catches -1, which arrives as 4294967295. The set
	// and the get raise the check once each, which makes two per id.
	for (uint32_t id : {uint32_t(CTLID_MAX), uint32_t(-1), uint32_t(255)}) {
		CAssertCapture asserts;
		CCtlDevKeybord::SetKeyMap(id, 'Q');
		EXPECT_EQ(0, CCtlDevKeybord::GetKeyMap(id));
		EXPECT_EQ(2u, asserts.Count());
		EXPECT_TRUE(asserts.Has("id<CTLID_MAX"));
	}
	uint8_t after[CTLID_MAX];
	CCtlDevKeybord::GetKeyMapAll(after);
	EXPECT_EQ(0, memcmp(before, after, sizeof(after)));
}

namespace {
class JoystickTest : public ::testing::Test {
protected:
	void Move(int32_t nX, int32_t nY, uint32_t nButtons = 0) { fake.pad = {nX, nY, nButtons}; }
	CFakeInput fake;
};

// A pad that is there when the device is made, resting off the middle.
class CPluggedPad : public CFakeInput {
public:
	CPluggedPad()
	{
		bPad = true;
		pad = {100, -200, 0};
	}
};

// Member order matters: cDevice is constructed after fake and so finds a pad resting at (100,
// -200). Poll takes absolute positions, so a test that wants no direction passes that rest.
class JoystickAtRestTest : public ::testing::Test {
protected:
	uint32_t Poll(int32_t nX, int32_t nY, uint32_t nButtons = 0)
	{
		fake.pad = {nX, nY, nButtons};
		return PollState(cDevice);
	}
	CPluggedPad fake;
	CCtlDevJoystick cDevice;
};
}  // namespace

// A direction starts at half the range on its side of the rest, the half rounded toward zero and
// the limit counted in. To the right the range is 32767 - 100 = 32667 and its half 16333, so an
// offset of 16333 gives RIGHT and 16332 nothing. Negative y is up.
TEST_F(JoystickAtRestTest, DirectionsPastHalfTheRange)
{
	// Ranges from the rest (100, -200): x -32868..32667, y -32568..32967.
	const struct {
		int32_t nX, nY;
		uint32_t nBits;
	} cases[] = {
		{100, -200, 0},
		{100 + 16333, -200, CTLBIT_RIGHT},
		{100 + 16332, -200, 0},
		{100 - 16434, -200, CTLBIT_LEFT},
		{100 - 16433, -200, 0},
		{100, -200 + 16483, CTLBIT_DOWN},
		{100, -200 + 16482, 0},
		{100, -200 - 16284, CTLBIT_UP},
		{100, -200 - 16283, 0},
		{32767, -32768, CTLBIT_RIGHT | CTLBIT_UP},
		{-32768, 32767, CTLBIT_LEFT | CTLBIT_DOWN},
	};
	for (const auto& c : cases) EXPECT_EQ(c.nBits, Poll(c.nX, c.nY)) << c.nX << "," << c.nY;
}

TEST_F(JoystickAtRestTest, ButtonsGiveTheirMappedControls)
{
	const uint32_t DEFAULTS[JOYSTICK_BUTTON_MAX] = {CTLBIT_C, CTLBIT_X, CTLBIT_A, CTLBIT_B, CTLBIT_Y, CTLBIT_Z,
		CTLBIT_LS, CTLBIT_RS, CTLBIT_LS2, CTLBIT_RS2, CTLBIT_START};
	for (int n = 0; n < JOYSTICK_BUTTON_MAX; ++n) {
		EXPECT_EQ(DEFAULTS[n], Poll(100, -200, 1u << n)) << "button " << n;
	}
	EXPECT_EQ(0u, Poll(100, -200, ~0u << JOYSTICK_BUTTON_MAX));
	EXPECT_EQ(CTLBIT_A | CTLBIT_B, Poll(100, -200, (1u << 2) | (1u << 3)));
}

TEST_F(JoystickAtRestTest, ButtonMapEditing)
{
	// A button holds a mask of controls, not an id, so one button can give two. FindButton
	// compares whole masks: START alone finds button 10 and not button 3, whose mask also has UP.
	CCtlDevJoystick::SetButtonMap(3, CTLBIT_START | CTLBIT_UP);
	EXPECT_EQ(CTLBIT_START | CTLBIT_UP, Poll(100, -200, 1u << 3));
	EXPECT_EQ(3, CCtlDevJoystick::FindButton(CTLBIT_START | CTLBIT_UP));
	EXPECT_EQ(10, CCtlDevJoystick::FindButton(CTLBIT_START));
	EXPECT_EQ(-1, CCtlDevJoystick::FindButton(CTLBIT_B));

	uint32_t bits[JOYSTICK_BUTTON_MAX];
	CCtlDevJoystick::GetDefaultButtonMap(bits);
	EXPECT_EQ(CTLBIT_B, bits[3]);
	bits[0] = CTLBIT_DOWN;
	CCtlDevJoystick::SetButtonMapAll(bits);
	CCtlDevJoystick::GetButtonMapAll(bits);
	EXPECT_EQ(CTLBIT_DOWN, bits[0]);
	EXPECT_EQ(CTLBIT_B, bits[3]);
	CCtlDevJoystick::ResetButtonMap();
	EXPECT_EQ(CTLBIT_C, CCtlDevJoystick::GetButtonMap(0));

	for (uint32_t id : {uint32_t(JOYSTICK_BUTTON_MAX), uint32_t(-1)}) {
		CAssertCapture asserts;
		CCtlDevJoystick::SetButtonMap(id, CTLBIT_A);
		EXPECT_EQ(0u, CCtlDevJoystick::GetButtonMap(id));
		EXPECT_EQ(2u, asserts.Count());
		EXPECT_TRUE(asserts.Has("id<JOYSTICK_BUTTON_MAX"));
	}
	uint32_t defaults[JOYSTICK_BUTTON_MAX];
	CCtlDevJoystick::GetDefaultButtonMap(defaults);
	CCtlDevJoystick::GetButtonMapAll(bits);
	EXPECT_EQ(0, memcmp(defaults, bits, sizeof(bits)));
}

TEST_F(JoystickTest, NoPadGivesNothing)
{
	CCtlDevJoystick cDevice;
	// The pad is deflected and its buttons are down, but bPad is not set, so none of these values
	// may reach the word.
	fake.pad = {30000, 30000, 0x7FF};
	EXPECT_EQ(0u, PollState(cDevice));
}

TEST_F(JoystickTest, PadPluggedInLaterRestsWhereItIsFirstSeen)
{
	// Made without a pad, the device takes the first position it sees as the rest. From x 3000 the
	// right side is 29767 wide and its half 14883, so an offset of 10000 gives nothing and 20000
	// gives RIGHT. Losing the pad drops the rest, so -20000 on its return is a new middle, not
	// LEFT.
	CCtlDevJoystick cDevice;
	const struct {
		bool bPad;
		int32_t nX, nY;
		uint32_t nBits;
	} frames[] = {
		{false, 0, 0, 0},
		{true, 3000, -3000, 0},  // first sight: this is the rest
		{true, 3000 + 10000, -3000 - 10000, 0},  // under half the range from there
		{true, 3000 + 20000, -3000, CTLBIT_RIGHT},
		{false, 3000 + 20000, -3000, 0},  // gone, then back with another rest
		{true, -20000, 0, 0},
		{true, -20000 + 16000, 0, 0},
		{true, -20000 + 26384, 0, CTLBIT_RIGHT},  // half of 32767 + 20000
	};
	int nFrame = 0;
	for (const auto& f : frames) {
		fake.bPad = f.bPad;
		Move(f.nX, f.nY);
		EXPECT_EQ(f.nBits, PollState(cDevice)) << "frame " << nFrame;
		++nFrame;
	}
}

TEST_F(JoystickTest, ReaderKeepsCentreAndRanges)
{
	fake.bPad = true;
	// These ranges start at 0, so the reader subtracts the centre to get signed ones: with x
	// centred at 32767, 65535 - 32767 = 32768 above and 0 - 32767 = -32767 below.
	fake.caps = {0, 65535, 0, 65535, 2, 10};
	Move(32767, 32768);
	CJoystickReader reader;
	EXPECT_TRUE(reader.bCentred);
	EXPECT_EQ(32767, reader.nCentreX);
	EXPECT_EQ(32768, reader.nCentreY);
	EXPECT_EQ(32768, reader.nRangeXUpper);
	EXPECT_EQ(-32767, reader.nRangeXLower);
	EXPECT_EQ(32767, reader.nRangeYUpper);
	EXPECT_EQ(-32768, reader.nRangeYLower);
	EXPECT_EQ(10, reader.cCaps.nButtons);

	int32_t nX = 1;
	int32_t nY = 1;
	uint32_t nButtons = 1;
	// GetPos gives offsets from the centre, and 0 for an axis short of half its range. The x
	// offset of 16384 is exactly half of 32768 and is kept; the y offset of -16383 is one short of
	// -16384 and becomes 0.
	Move(32767 + 16384, 32768 - 16383, 0x5);
	EXPECT_TRUE(reader.GetPos(nX, nY, nButtons));
	EXPECT_EQ(16384, nX);
	EXPECT_EQ(0, nY);
	EXPECT_EQ(0x5u, nButtons);
	fake.bPad = false;
	EXPECT_FALSE(reader.GetPos(nX, nY, nButtons));
	EXPECT_EQ(0, nX);
	EXPECT_EQ(0, nY);
	EXPECT_EQ(0u, nButtons);
}

namespace {
// A live device whose word the test sets.
class CStubDev : public CCtlDev {
public:
	void GetState(uint32_t& nWord) override { nWord = nLive; }
	uint32_t nLive = 0;
};

// Puts the live device behind the replay, so that an Update of the replay can reach it. cLive is
// declared first and therefore outlives cReplay.
class ReplayTest : public ::testing::Test {
protected:
	ReplayTest() { cReplay.Append(&cLive); }
	uint32_t Frame(uint32_t nLive)
	{
		cLive.nLive = nLive;
		uint32_t nWord = 0;
		cReplay.Update(nWord);
		return nWord;
	}
	CStubDev cLive;
	CCtlDevReplay cReplay;
};
}  // namespace

TEST_F(ReplayTest, RecordsUntilFull)
{
	// The word passed while the mode is off takes no slot, so words[0] is the first frame after
	// StartRecord. The fourth recorded frame finds the three slots used: it passes but is not
	// stored.
	uint32_t words[3] = {};
	cReplay.SetReplay(words, 3);
	EXPECT_TRUE(cReplay.IsIdle());
	EXPECT_EQ(CTLBIT_A, Frame(CTLBIT_A));  // off: passes live words only
	cReplay.StartRecord();
	EXPECT_EQ(CCtlDevReplay::MODE_RECORD, cReplay.GetMode());
	for (uint32_t nLive : {CTLBIT_UP, CTLBIT_UP | CTLBIT_B, 0u, CTLBIT_START}) EXPECT_EQ(nLive, Frame(nLive));
	EXPECT_EQ(CTLBIT_UP, words[0]);
	EXPECT_EQ(CTLBIT_UP | CTLBIT_B, words[1]);
	EXPECT_EQ(0u, words[2]);
	EXPECT_TRUE(cReplay.IsIdle());
	EXPECT_EQ(3u, cReplay.GetPosition());
}

TEST_F(ReplayTest, PlaysFrameByFrameThenPassesLiveWords)
{
	// B on the live device is hidden during playback. The end shows one frame late: after the
	// third word the mode is still play, and the fourth update goes idle and passes the live word.
	uint32_t words[] = {CTLBIT_RIGHT, CTLBIT_RIGHT | CTLBIT_A, 0};
	cReplay.SetReplay(words, 3);
	cReplay.StartPlay();
	EXPECT_EQ(CTLBIT_RIGHT, Frame(CTLBIT_B));
	EXPECT_EQ(CTLBIT_RIGHT | CTLBIT_A, Frame(0));
	EXPECT_EQ(0u, Frame(CTLBIT_B));
	EXPECT_EQ(CCtlDevReplay::MODE_PLAY, cReplay.GetMode());
	EXPECT_EQ(CTLBIT_B, Frame(CTLBIT_B));
	EXPECT_TRUE(cReplay.IsIdle());
}

TEST_F(ReplayTest, LiveStartEndsPlayback)
{
	// A live START cuts playback short: the live word replaces the recorded B in that same frame,
	// and the position jumps to the end, 3.
	uint32_t words[] = {CTLBIT_A, CTLBIT_B, CTLBIT_C};
	cReplay.SetReplay(words, 3);
	cReplay.StartPlay();
	EXPECT_EQ(CTLBIT_A, Frame(0));
	EXPECT_EQ(CTLBIT_START | CTLBIT_UP, Frame(CTLBIT_START | CTLBIT_UP));
	EXPECT_EQ(3u, cReplay.GetPosition());
	EXPECT_EQ(CTLBIT_DOWN, Frame(CTLBIT_DOWN));
	EXPECT_TRUE(cReplay.IsIdle());
}

TEST_F(ReplayTest, StopKeepsThePosition)
{
	// Stop leaves the position at 1, after one frame played, but StartPlay begins again at the
	// first word.
	uint32_t words[] = {CTLBIT_A, CTLBIT_B};
	cReplay.SetReplay(words, 2);
	cReplay.StartPlay();
	Frame(0);
	cReplay.Stop();
	EXPECT_EQ(CTLBIT_X, Frame(CTLBIT_X));
	EXPECT_EQ(1u, cReplay.GetPosition());
	cReplay.StartPlay();
	EXPECT_EQ(CTLBIT_A, Frame(0));
}

TEST(ReplayAloneTest, WithoutNextDeviceNothingPassesOrIsRecorded)
{
	// The 7s show whether a slot was written. With no device behind it the replay does not play
	// either: the result is 0, not the 7 in the array.
	CCtlDevReplay replay;
	uint32_t words[2] = {7, 7};
	replay.SetReplay(words, 2);
	replay.StartRecord();
	uint32_t nWord = 0;
	replay.Update(nWord);
	EXPECT_EQ(0u, nWord);
	EXPECT_EQ(7u, words[0]);
	EXPECT_EQ(0u, replay.GetPosition());
	replay.StartPlay();
	replay.Update(nWord);
	EXPECT_EQ(0u, nWord);
	nWord = 0xFFFFFFFF;
	replay.GetState(nWord);
	EXPECT_EQ(0u, nWord);
}

TEST_F(ReplayTest, MissingArrayFailsTheCheck)
{
	cReplay.SetReplay(nullptr, 2);
	for (int nMode : {CCtlDevReplay::MODE_RECORD, CCtlDevReplay::MODE_PLAY}) {
		if (nMode == CCtlDevReplay::MODE_RECORD)
			cReplay.StartRecord();
		else
			cReplay.StartPlay();
		// Capturing begins after the mode is set, so the failed check comes from the update. The
		// live word still passes.
		CAssertCapture asserts;
		EXPECT_EQ(CTLBIT_Y, Frame(CTLBIT_Y));
		EXPECT_TRUE(asserts.Has("pStateReplay"));
	}
}

TEST(ReplayTapeTest, RunsAndWords)
{
	CReplayTape tape;
	EXPECT_TRUE(tape.AddRun(2, CTLBIT_A));
	const uint32_t more[] = {CTLBIT_B, 0};
	EXPECT_TRUE(tape.AddWords(more, 2));
	EXPECT_TRUE(tape.AddRun(0, CTLBIT_C));
	ASSERT_EQ(4u, tape.GetCount());
	EXPECT_EQ(CTLBIT_A, tape.GetWords()[1]);
	EXPECT_EQ(CTLBIT_B, tape.GetWords()[2]);

	// Controls use bits 0 to 14, so 0x8000 is the lowest bit refused. The good word before it is
	// not added either: a failed call leaves the tape as it was.
	const uint32_t bad[] = {CTLBIT_A, 0x8000};
	EXPECT_FALSE(tape.AddWords(bad, 2));
	EXPECT_FALSE(tape.AddRun(1, 0x10000));
	EXPECT_FALSE(tape.AddRun(REPLAY_FRAME_MAX, 0));
	EXPECT_EQ(4u, tape.GetCount());
}

TEST(ReplayTapeTest, TextFeedsTheDevice)
{
	// A comment, both line endings, an empty line, leading blanks, a tab and an unterminated last
	// line are accepted. Counts are decimal and words hexadecimal, so the frames add up to 3 + 1 +
	// 2 + 1 = 7.
	const std::string text = "# opening\r\n3 0x8\r\n\r\n  1 18\r\n2\t0\n1 4000";
	CReplayTape tape;
	std::string error;
	ASSERT_TRUE(tape.LoadText(text.data(), text.size(), error)) << error;
	ASSERT_EQ(7u, tape.GetCount());

	CStubDev live;
	CCtlDevReplay replay;
	replay.Append(&live);
	tape.Attach(replay);
	replay.StartPlay();
	const uint32_t expected[] = {8, 8, 8, 0x18, 0, 0, 0x4000, 0};
	for (uint32_t nExpected : expected) {
		uint32_t nWord = 0;
		replay.Update(nWord);
		EXPECT_EQ(nExpected, nWord);
	}
	EXPECT_TRUE(replay.IsIdle());
}

TEST(ReplayTapeTest, BadLinesAreRejectedAndKeepTheTape)
{
	const struct {
		const char* pText;
		const char* pError;
	} cases[] = {
		{"1 10\nx 10\n", "line 2: the count is not a decimal number: \"x 10\""},
		{"-1 10", "line 1: the count is not a decimal number"},
		{"10", "line 1: expected a blank after the count: \"10\""},
		{"10\r\n", "line 1: expected a blank after the count: \"10\""},
		{"10 ", "line 1: the word is not a hexadecimal number"},
		{"10 0x", "line 1: the word is not a hexadecimal number"},
		{"10 zz", "line 1: the word is not a hexadecimal number"},
		{"10 8000", "line 1: the word has bits beyond the controls"},
		{"10 FFFFFFFFFFFFFFFFFFFF", "line 1: the word has bits beyond the controls"},
		{"10 10 10", "line 1: unexpected text after the word"},
		{"10 10 # note", "line 1: unexpected text after the word"},
		{"99999999999999999999999 1", "line 1: the count is too large"},
		{"1048576 0\n1 0", "line 2: the replay passes the frame limit"},
		{"1048577 0", "line 1: the count is too large"},
		{"1,10", "line 1: expected a blank after the count"},
	};
	for (const auto& c : cases) {
		CReplayTape tape;
		ASSERT_TRUE(tape.AddRun(5, CTLBIT_A));
		std::string error;
		EXPECT_FALSE(tape.LoadText(c.pText, strlen(c.pText), error)) << c.pText;
		// Matches the start of the message, so a row may leave out the quoted line at its end.
		EXPECT_EQ(0u, error.find(c.pError)) << error;
		EXPECT_EQ(5u, tape.GetCount()) << c.pText;
	}
	// The zero byte lies within the given size, so the text has to be read by length, not as a C
	// string.
	const char withNul[] = {'1', ' ', '1', '\0', '1'};
	CReplayTape tape;
	std::string error;
	EXPECT_FALSE(tape.LoadText(withNul, sizeof(withNul), error));
	EXPECT_EQ("line 1: unexpected text after the word: \"1 1?1\"", error);
}

namespace {
// A scratch folder of its own.
class ReplayFileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// mkdtemp writes the final name over the X's, so the pattern must be a writable array.
		char pattern[] = "/tmp/replay_test_XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(pattern));
		dir = pattern;
	}
	void TearDown() override
	{
		// The file goes first, since rmdir removes only an empty folder.
		std::remove((dir + "/input.txt").c_str());
		rmdir(dir.c_str());
	}
	std::string Write(const char* pText)
	{
		const std::string path = dir + "/input.txt";
		std::FILE* pFile = std::fopen(path.c_str(), "wb");
		std::fputs(pText, pFile);
		std::fclose(pFile);
		return path;
	}
	std::string dir;
};
}  // namespace

TEST_F(ReplayFileTest, LoadsRunsFromAFile)
{
	CReplayTape tape;
	std::string error;
	ASSERT_TRUE(tape.LoadFile(Write("60 0\n30 0x4000\n").c_str(), error)) << error;
	ASSERT_EQ(90u, tape.GetCount());
	EXPECT_EQ(0x4000u, tape.GetWords()[60]);
}

TEST_F(ReplayFileTest, ErrorsNameTheFile)
{
	CReplayTape tape;
	std::string error;
	// The good first line is not kept when the second fails. A missing file reports the system's
	// text, while a folder fails at the read.
	const std::string path = Write("1 1\n2 G\n");
	EXPECT_FALSE(tape.LoadFile(path.c_str(), error));
	EXPECT_EQ(path + ": line 2: the word is not a hexadecimal number: \"2 G\"", error);
	EXPECT_FALSE(tape.LoadFile((dir + "/missing.txt").c_str(), error));
	EXPECT_EQ(dir + "/missing.txt: No such file or directory", error);
	EXPECT_FALSE(tape.LoadFile(dir.c_str(), error));
	EXPECT_EQ(dir + ": read error", error);
	EXPECT_EQ(0u, tape.GetCount());
}

TEST(DevicesOnDummyDriversTest, SystemReadersSeeNothing)
{
	CSdlDummy sdl;
	ASSERT_TRUE(sdl.bOk) << SDL_GetError();
	SDL_PumpEvents();
	for (int nKey = 0; nKey < 256; ++nKey) EXPECT_FALSE(PlatformIsKeyDown(nKey)) << nKey;
	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	EXPECT_FALSE(PlatformReadJoystick(&pos, &caps));
	CCtlDevKeybord keybord;
	CCtlDevJoystick joystick;
	keybord.Append(&joystick);
	uint32_t nWord = 0;
	keybord.Update(nWord);
	EXPECT_EQ(0u, nWord);
}

TEST(DevicesOnDummyDriversTest, EveryDefaultKeyIsReadFromItsKey)
{
	CSdlDummy sdl;
	ASSERT_TRUE(sdl.bOk) << SDL_GetError();
	// The keyboard state that SDL's key events keep.
	Uint8* pKeys = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
	// A row ties a key's script name, its code, the default map and SDL's scancode together. An id
	// is its bit's number: START, 14, gives 0x4000.
	const struct {
		int nCtlId;
		const char* pName;  // as a script names the key
		SDL_Scancode nScancode;
	} rows[] = {
		{CTLID_UP, "up", SDL_SCANCODE_UP},
		{CTLID_DOWN, "down", SDL_SCANCODE_DOWN},
		{CTLID_LEFT, "left", SDL_SCANCODE_LEFT},
		{CTLID_RIGHT, "right", SDL_SCANCODE_RIGHT},
		{CTLID_A, "X", SDL_SCANCODE_X},
		{CTLID_B, "Z", SDL_SCANCODE_Z},
		{CTLID_C, "C", SDL_SCANCODE_C},
		{CTLID_X, "A", SDL_SCANCODE_A},
		{CTLID_Y, "S", SDL_SCANCODE_S},
		{CTLID_Z, "D", SDL_SCANCODE_D},
		{CTLID_LS, "pageUp", SDL_SCANCODE_PAGEUP},
		{CTLID_RS, "pageDown", SDL_SCANCODE_PAGEDOWN},
		{CTLID_LS2, "space", SDL_SCANCODE_SPACE},
		{CTLID_RS2, "esc", SDL_SCANCODE_ESCAPE},
		{CTLID_START, "enter", SDL_SCANCODE_RETURN},
	};
	CCtlDevKeybord keybord;
	for (const auto& r : rows) {
		const uint8_t nCode = GetKeyCode(r.pName);
		EXPECT_EQ(nCode, CCtlDevKeybord::GetKeyMap(r.nCtlId)) << r.pName;
		// Writes into SDL's own key array in place of a key event. Unless it is cleared again, the
		// bit would show in the next row.
		pKeys[r.nScancode] = 1;
		EXPECT_TRUE(PlatformIsKeyDown(nCode)) << r.pName;
		EXPECT_EQ(1u << r.nCtlId, PollState(keybord)) << r.pName;
		pKeys[r.nScancode] = 0;
		EXPECT_FALSE(PlatformIsKeyDown(nCode)) << r.pName;
	}
	SDL_ResetKeyboard();
}

namespace {
// A virtual pad of two axes and 12 buttons as joystick 0 while it lives.
// Its moves count although no window has the focus.
class CVirtualPad {
public:
	CVirtualPad()
	{
		SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
		nIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 0);
		if (nIndex >= 0) pPad = SDL_JoystickOpen(nIndex);
	}
	~CVirtualPad()
	{
		if (pPad) SDL_JoystickClose(pPad);
		if (nIndex >= 0) SDL_JoystickDetachVirtual(nIndex);
		SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
	}
	CVirtualPad(const CVirtualPad&) = delete;
	CVirtualPad& operator=(const CVirtualPad&) = delete;

	void Set(Sint16 nX, Sint16 nY, uint32_t nButtons)
	{
		SDL_JoystickSetVirtualAxis(pPad, 0, nX);
		SDL_JoystickSetVirtualAxis(pPad, 1, nY);
		for (int n = 0; n < 12; ++n) SDL_JoystickSetVirtualButton(pPad, n, (nButtons >> n) & 1);
		// SDL applies the virtual values at an update, so without this call a read would still see
		// the old ones.
		SDL_JoystickUpdate();
	}

	int nIndex = -1;
	SDL_Joystick* pPad = nullptr;
};
}  // namespace

TEST(DevicesOnDummyDriversTest, VirtualPadReachesTheJoystickDevice)
{
	CSdlDummy sdl;
	ASSERT_TRUE(sdl.bOk) << SDL_GetError();
	if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is connected";
	// Declared after sdl and so destroyed before it, while the joystick subsystem is still up.
	CVirtualPad pad;
	ASSERT_NE(nullptr, pad.pPad) << SDL_GetError();
	pad.Set(0, 0, 0);

	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	ASSERT_TRUE(PlatformReadJoystick(&pos, &caps));
	EXPECT_EQ((std::vector<int32_t>{-32768, 32767, -32768, 32767, 2, 12}),
		(std::vector<int32_t>{caps.nXMin, caps.nXMax, caps.nYMin, caps.nYMax, caps.nAxes, caps.nButtons}));
	pad.Set(-32768, 20000, 0x801);
	ASSERT_TRUE(PlatformReadJoystick(&pos, &caps));
	EXPECT_EQ(-32768, pos.nX);
	EXPECT_EQ(20000, pos.nY);
	EXPECT_EQ(0x801u, pos.nButtons);

	pad.Set(0, 0, 0);
	CCtlDevJoystick device;  // rests at the middle
	// From a rest at 0, LEFT starts at -16384, half of -32768, and DOWN at 16383, half of 32767
	// rounded down. The second row is one short of both.
	const struct {
		Sint16 nX, nY;
		uint32_t nButtons, nWord;
	} frames[] = {
		{0, 0, 0, 0},
		{-16383, 16382, 0, 0},  // under half the range
		{-16384, 16383, 0, CTLBIT_LEFT | CTLBIT_DOWN},
		{32767, -32768, 1u << 3, CTLBIT_RIGHT | CTLBIT_UP | CTLBIT_B},
		{0, 0, 1u << 10, CTLBIT_START},
		{0, 0, 1u << 11, 0},  // no control for button 11
	};
	for (const auto& f : frames) {
		pad.Set(f.nX, f.nY, f.nButtons);
		EXPECT_EQ(f.nWord, PollState(device)) << f.nX << ", " << f.nY << ", " << f.nButtons;
	}
}

TEST(DevicesOnDummyDriversTest, APadGoneWithItsSubsystemIsNotReadAgain)
{
	{
		CSdlDummy sdl;
		ASSERT_TRUE(sdl.bOk) << SDL_GetError();
		if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is connected";
		// Attached by hand, because CVirtualPad would detach its pad before the subsystem ends,
		// and here the pad has to vanish together with it, after a successful read.
		ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 12, 0), 0) << SDL_GetError();
		PlatformJoystickPos pos;
		PlatformJoystickCaps caps;
		ASSERT_TRUE(PlatformReadJoystick(&pos, &caps));
	}  // the pad and the handle to it go with the subsystem
	CSdlDummy sdl;
	ASSERT_TRUE(sdl.bOk) << SDL_GetError();
	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	EXPECT_FALSE(PlatformReadJoystick(&pos, &caps));
}
