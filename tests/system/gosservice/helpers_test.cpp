/*
 * Tests three small helpers: an integer distance estimate, a key trigger that fires when a bit
 * becomes held, and debug printing. The trigger tests pass through Frame, which keeps the order of
 * calls a frame needs. The printing tests read what was written through a captured text.
 */
#include <gtest/gtest.h>

#include <string>

#include "system/gosservice/distance.h"
#include "system/gosservice/keytrigger.h"
#include "system/util/dbgheap.h"
#include "system/util/dbgprintf.h"
#include "tests/fixtures/debugcapture.h"

TEST(ApproxDistance, Table)
{
	struct Case {
		int32_t x1, y1, x2, y2, nExpected;
	};
	// The estimate is both differences added, less half the smaller, rounded down: 3 and 4 give 7
	// - 1 = 6.
	const Case cases[] = {
		{0, 0, 10, 0, 10},
		{0, 0, 10, 10, 15},
		{0, 0, 3, 4, 6},
		{5, 5, 5, 5, 0},
		{10, 10, 0, 0, 15},
		{-3, 7, 4, -2, 7 + 9 - 3},
		{0, 0, 3, 3, 3 + 3 - 1},
		{0, 0, 0, -8, 8},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ApproxDistance(c.x1, c.y1, c.x2, c.y2), c.nExpected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(ApproxDistance, ExtremeCoordinates)
{
	// The plain sum, 2400000000, would overflow int32_t, although the result fits.
	EXPECT_EQ(ApproxDistance(0, 0, 1200000000, 1200000000), 1800000000);
	EXPECT_EQ(ApproxDistance(-1000000000, 0, 1000000000, 0), 2000000000);
}

namespace {
// One frame of use: Shift, SetCurrent when any bit is held, Update.
uint32_t Frame(CKeyTrigger& trigger, uint32_t nHeld, uint32_t nWatch)
{
	trigger.Shift();
	// With nothing held the call is skipped, so Shift must itself empty the current bits;
	// otherwise the second run in the test below would not fire.
	if (nHeld) trigger.SetCurrent(nHeld);
	trigger.Update();
	return trigger.IsTrigger(nWatch);
}
}

TEST(KeyTrigger, FiresOnFirstFrameOfEachRun)
{
	const uint32_t held[] = {0, 0x10, 0x10, 0, 0x10, 0x10};
	const uint32_t expected[] = {0, 0x10, 0, 0, 0x10, 0};
	CKeyTrigger trigger;
	trigger.Clear();
	for (int nFrame = 0; nFrame < 6; nFrame++) EXPECT_EQ(Frame(trigger, held[nFrame], 0x10), expected[nFrame]) << nFrame;
}

TEST(KeyTrigger, BitsAreIndependent)
{
	CKeyTrigger trigger;
	EXPECT_EQ(Frame(trigger, 0x1, 0x3), 0x1u);
	EXPECT_EQ(Frame(trigger, 0x3, 0x3), 0x2u);
	EXPECT_EQ(trigger.IsTrigger(0x1), 0u);
	// Shift clears the trigger until the next Update.
	trigger.Shift();
	EXPECT_EQ(trigger.IsTrigger(0xFFFFFFFF), 0u);
	trigger.Clear();
	// Both bits were held before, yet they fire again because Clear dropped the history.
	trigger.SetCurrent(0x3);
	trigger.Update();
	EXPECT_EQ(trigger.IsTrigger(0x3), 0x3u);
}

namespace {
class DebugOutput : public ::testing::Test {
protected:
	CDebugCapture debug;
	// Must stay below debug: members are built in order, and this reference is bound to it.
	std::string& text = debug.Text();
};
}

TEST_F(DebugOutput, DbgPrintfWritesTextUnchanged)
{
	DbgPrintf("%s/%s(%d) : ", "dir", "a.txt", 12);
	DbgPrintf("スクリプト\n");
	EXPECT_EQ(text, std::string("dir/a.txt(12) : ") + "スクリプト\n");
	text.clear();
	DbgPrintf("x=%d", 5);
	EXPECT_EQ(text, "x=5");
}

TEST_F(DebugOutput, DbgPrintfCutsLongTexts)
{
	std::string longText(3000, 'a');
	DbgPrintf("%s", longText.c_str());
	// Of 3000 characters 2047 remain, and the newline-free text gets nothing added.
	EXPECT_EQ(text, std::string(2047, 'a'));
}

TEST_F(DebugOutput, DebugHeapSwitchesWriteNothing)
{
	DbgEnableLeakCheck();
	DbgMemMarkStart();
	DbgMemMarkEnd();
	DbgMemReport();
	DbgBreakAtAlloc(1);
	EXPECT_EQ(text, "");
}
