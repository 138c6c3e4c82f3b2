/*
 * Checks the names of controls and keys, and the input map that turns a chain of devices into one
 * word per frame. Frame presses a set of keys on the fake and runs one update, which moves the old
 * hold word to the previous one and derives the trigger word from the two. Later tests add a pad
 * or a replay to the chain and change bindings by name or number. Bindings live outside the map
 * object, so such a change shows in the fixture's map at its next update.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/fakeinput.h"
#include "system/control/controlid.h"
#include "system/control/ctldevreplay.h"
#include "system/control/inputmap.h"

namespace {

struct CtlName {
	const char* pName;
	int id;
};

// The ids are written as numbers to pin their values, since an id is also the position of its bit:
// START, 14, is 0x4000, and ids 0 to 14 together fill 0x7FFF.
const CtlName CTL_NAMES[] = {
	{"UP", 0}, {"DOWN", 1}, {"LEFT", 2}, {"RIGHT", 3}, {"A", 4}, {"B", 5}, {"C", 6}, {"X", 7},
	{"Y", 8}, {"Z", 9}, {"LS", 10}, {"RS", 11}, {"LS2", 12}, {"RS2", 13}, {"START", 14},
};

}  // namespace

TEST(ControlIdTest, NamesGiveTheirIdsAndBits)
{
	CAssertCapture asserts;
	for (const CtlName& c : CTL_NAMES) {
		EXPECT_EQ(c.id, GetCtlId(c.pName)) << c.pName;
	}
	EXPECT_EQ(0u, asserts.Count());
	EXPECT_EQ(0x4000u, CTLBIT_START);
	EXPECT_EQ(0x7FFFu, CTLBIT_ALL);
}

TEST(ControlIdTest, UnknownNamesFailTheCheck)
{
	// Names must match in case and in full, so a trailing blank is enough to fail.
	for (const char* pName : {"up", "Start", "START ", "LS3", "", static_cast<const char*>(nullptr)}) {
		CAssertCapture asserts;
		EXPECT_EQ(-1, GetCtlId(pName));
		EXPECT_TRUE(asserts.Has("id >=0 && id<CTLID_MAX")) << (pName ? pName : "(null)");
	}
}

// Key names are matched with their case. A name that is not known gives its first character's code
// unchanged: F1 gives 0x46, the letter F, where f1 gives 0x70, and pagedown gives p. An empty name
// gives 0.
TEST(ControlIdTest, KeyCodesOfNames)
{
	const struct {
		const char* pName;
		uint8_t nCode;
	} cases[] = {
		{"f1", 0x70}, {"F1", 0x46}, {"Q", 0x51}, {"5", 0x35}, {"numPad+", 0x6B}, {"x", 0x78},
		{"", 0}, {"space", 0x20}, {"enter", 0x0D}, {"esc", 0x1B}, {"back", 0x08}, {"pageDown", 0x22},
		{"pagedown", 'p'}, {"numPad0", 0x60}, {"numPad9", 0x69}, {"numPad/", 0x6F}, {"f24", 0x87},
		{"￥", 0xDC}, {"=", 0xBD}, {"@", 0xC0}, {"_", 0xE2}, {"?", 0xBF}, {"upper", 'u'},
	};
	for (const auto& c : cases) EXPECT_EQ(c.nCode, GetKeyCode(c.pName)) << c.pName;
}

TEST(ControlIdTest, NamesOfKeyCodes)
{
	EXPECT_STREQ("f1", GetKeyName(0x70));
	EXPECT_STREQ("￥", GetKeyName(0xDC));
	EXPECT_STREQ("numPad*", GetKeyName(0x6A));
	EXPECT_EQ(nullptr, GetKeyName(0x6C));
	EXPECT_EQ(nullptr, GetKeyName(0x12));
	// A code beyond one byte has no name; cut down to a byte it would be looked up as 0x26.
	EXPECT_EQ(nullptr, GetKeyName(0x126));
	EXPECT_STREQ("ALT", GetExtraKeyName(0x12));
	EXPECT_STREQ("半角／全角／漢字", GetExtraKeyName(0xF3));
	EXPECT_STREQ("前候補/変換/全候補", GetExtraKeyName(0x1C));
	EXPECT_EQ(nullptr, GetExtraKeyName(0x20));
}

namespace {
// A map of its own over injected readers.
class InputMapTest : public ::testing::Test {
protected:
	CFakeInput fake;
	CInputMap map;

	void Frame(const std::vector<int>& keys)
	{
		fake.ReleaseAll();
		for (int nKey : keys) fake.Press(nKey);
		map.Update();
	}
};
}  // namespace

TEST_F(InputMapTest, WordsAcrossFrames)
{
	// The trigger word holds the bits that are in hold but not in previous. In the last row hold
	// is A and B, previous is A and START, so only B triggers. A release triggers nothing.
	const struct {
		std::vector<int> keys;
		uint32_t nHold, nPrevious, nTrigger;
	} frames[] = {
		{{'X', VKEY_UP}, CTLBIT_A | CTLBIT_UP, 0, CTLBIT_A | CTLBIT_UP},
		{{'X', VKEY_UP}, CTLBIT_A | CTLBIT_UP, CTLBIT_A | CTLBIT_UP, 0},
		{{'X'}, CTLBIT_A, CTLBIT_A | CTLBIT_UP, 0},
		{{}, 0, CTLBIT_A, 0},
		{{'X', VKEY_ENTER}, CTLBIT_A | CTLBIT_START, 0, CTLBIT_A | CTLBIT_START},
		{{'X', 'Z'}, CTLBIT_A | CTLBIT_B, CTLBIT_A | CTLBIT_START, CTLBIT_B},
	};
	EXPECT_EQ(0u, map.GetHold() | map.GetPrevious() | map.GetTrigger());
	int nFrame = 0;
	for (const auto& f : frames) {
		Frame(f.keys);
		EXPECT_EQ(f.nHold, map.GetHold()) << "frame " << nFrame;
		EXPECT_EQ(f.nPrevious, map.GetPrevious()) << "frame " << nFrame;
		EXPECT_EQ(f.nTrigger, map.GetTrigger()) << "frame " << nFrame;
		++nFrame;
	}
	EXPECT_EQ(CTLBIT_B, map.IsTriggerB());
	EXPECT_EQ(CTLBIT_A, map.IsHoldA());
	EXPECT_EQ(0u, map.IsTriggerA());
}

TEST_F(InputMapTest, KeyboardAndJoystickMeetInOneWord)
{
	// The first update has to come before the pad moves, or 30000 would itself be taken as the
	// rest. A is given by both the X key and button 2 and appears as one bit.
	fake.bPad = true;
	map.Update();  // the pad is seen at rest
	fake.pad.nButtons = 1u << 2;  // A
	fake.pad.nX = 30000;
	Frame({'X', VKEY_RIGHT, 'Z'});
	EXPECT_EQ(CTLBIT_A | CTLBIT_RIGHT | CTLBIT_B, map.GetHold());
}

TEST_F(InputMapTest, AltSilencesOnlyTheKeyboard)
{
	fake.bPad = true;
	map.Update();
	fake.pad.nButtons = 1u << 10;  // START
	Frame({'X', VKEY_ALT});
	EXPECT_EQ(CTLBIT_START, map.GetHold());
}

TEST_F(InputMapTest, ReplayInFrontOfTheChainAndOutAgain)
{
	CCtlDevReplay replay;
	uint32_t words[] = {CTLBIT_C, CTLBIT_C | CTLBIT_LEFT};
	replay.SetReplay(words, 2);
	map.AddFrontDevice(&replay);
	replay.StartPlay();
	Frame({'X'});
	EXPECT_EQ(CTLBIT_C, map.GetHold());
	Frame({'X'});
	EXPECT_EQ(CTLBIT_C | CTLBIT_LEFT, map.GetHold());
	EXPECT_EQ(CTLBIT_LEFT, map.GetTrigger());
	Frame({'X'});  // played out: the live word passes
	EXPECT_EQ(CTLBIT_A, map.GetHold());
	// The map outlives this local replay, so it is taken out before the test ends. Its position
	// then stays at 0 even in play mode, because the map's updates no longer reach it.
	map.RemoveDevice(&replay);
	replay.StartPlay();
	Frame({'Z'});
	EXPECT_EQ(CTLBIT_B, map.GetHold());
	EXPECT_EQ(0u, replay.GetPosition());
}

TEST_F(InputMapTest, KernelMapPollsTheKeyboard)
{
	fake.Press('C');
	gInputMap.Update();
	EXPECT_EQ(CTLBIT_C, gInputMap.GetHold());
	fake.ReleaseAll();
	gInputMap.Update();
	EXPECT_EQ(0u, gInputMap.GetHold());
}

TEST_F(InputMapTest, KeyRebindingByName)
{
	// A control has one key, so binding A to space frees X, while LS2 keeps space too. In the same
	// way ENTER gives nothing once START is on Q.
	EXPECT_TRUE(InputMapBindKey("space", "A"));
	Frame({'X'});
	EXPECT_EQ(0u, map.GetHold());
	Frame({VKEY_SPACE});
	EXPECT_EQ(CTLBIT_A | CTLBIT_LS2, map.GetHold());
	EXPECT_TRUE(InputMapBindKey("Q", "START"));
	Frame({'Q', VKEY_ENTER});
	EXPECT_EQ(CTLBIT_START, map.GetHold());
}

TEST_F(InputMapTest, ButtonRebindingByNumber)
{
	fake.bPad = true;
	map.Update();
	EXPECT_TRUE(InputMapBindButton("3", "START"));
	fake.pad.nButtons = 1u << 3;
	map.Update();
	EXPECT_EQ(CTLBIT_START, map.GetHold());
	EXPECT_TRUE(InputMapBindButton("5", "START"));  // two buttons for one control
	fake.pad.nButtons = 1u << 5;
	map.Update();
	EXPECT_EQ(CTLBIT_START, map.GetHold());
	EXPECT_TRUE(InputMapBindButton("x", "UP"));  // not a number reads as button 0
	EXPECT_EQ(CTLBIT_UP, CCtlDevJoystick::GetButtonMap(0));
}

TEST_F(InputMapTest, BadNamesChangeNoMapping)
{
	uint8_t keysBefore[CTLID_MAX];
	uint32_t buttonsBefore[JOYSTICK_BUTTON_MAX];
	CCtlDevKeybord::GetKeyMapAll(keysBefore);
	CCtlDevJoystick::GetButtonMapAll(buttonsBefore);
	const struct {
		bool bKey;
		const char* pWord;
		const char* pCtl;
		const char* pExpr;
	} cases[] = {
		{true, "space", "Start", "id >=0 && id<CTLID_MAX"},
		{true, "space", "", "id >=0 && id<CTLID_MAX"},
		{false, "3", "start", "id >=0 && id<CTLID_MAX"},
		{false, "11", "A", "btn>=0 && btn<JOYSTICK_BUTTON_MAX"},
		{false, "-1", "A", "btn>=0 && btn<JOYSTICK_BUTTON_MAX"},
		{false, "99999999999999999999", "A", "btn>=0 && btn<JOYSTICK_BUTTON_MAX"},
	};
	// A refused binding returns false and raises the check for the part that is wrong. The
	// 20-digit number must fail the range check and not wrap round to a valid button.
	for (const auto& c : cases) {
		CAssertCapture asserts;
		EXPECT_FALSE(c.bKey ? InputMapBindKey(c.pWord, c.pCtl) : InputMapBindButton(c.pWord, c.pCtl)) << c.pWord;
		EXPECT_TRUE(asserts.Has(c.pExpr)) << c.pWord << " " << c.pCtl;
	}
	uint8_t keysAfter[CTLID_MAX];
	uint32_t buttonsAfter[JOYSTICK_BUTTON_MAX];
	CCtlDevKeybord::GetKeyMapAll(keysAfter);
	CCtlDevJoystick::GetButtonMapAll(buttonsAfter);
	EXPECT_EQ(0, std::memcmp(keysBefore, keysAfter, sizeof(keysAfter)));
	EXPECT_EQ(0, std::memcmp(buttonsBefore, buttonsAfter, sizeof(buttonsAfter)));
}
