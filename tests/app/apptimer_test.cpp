/*
 * Tests how frame steps follow the clock, with times fed by hand to FrameTimerProc, which moves
 * the target frame count, and AppStep, which works toward it. A counting task and a counting draw
 * visitor show how many updates and draws really ran. The frame counts are global, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

int gnUpdates = 0;
void CountUpdate(TCB*) { ++gnUpdates; }

class CCountDraws : public CIgnoreVisitor {
public:
	void DrawSprite(CSpritePrm*) override { ++nDraws; }
	int nDraws = 0;
};

// Frame steps against a clock the test moves by hand.
class AppTimerTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		ResetFrameCounts();
		gnUpdates = 0;
		GosGetGlobal()->cTaskPool.CreateTask(nullptr, &CountUpdate, 0);
		// One sprite on layer 0 means one DrawSprite call per drawn frame, so nDraws counts
		// frames.
		CScreenSprite* pSpr = GosGetGlobal()->cSpriteMgr.Create<CScreenSprite>();
		GosGetGlobal()->cSpriteMgr.Register(pSpr, 0);
		GosSetDrawVisitor(&draws);
	}
	void TearDown() override
	{
		ResetFrameCounts();
		KernelTest::TearDown();
	}
	// One loop turn after a timer tick at nTime.
	void Turn(uint64_t nTime)
	{
		FrameTimerProc(nTime);
		AppStep();
	}

	CCountDraws draws;
};

TEST_F(AppTimerTest, SeventyUpdatesRunPerSecondAtSeventyFps)
{
	EXPECT_EQ(GetFramePeriod(), 14u);
	// Ticks come every 14 ms, a little faster than the 14.29 ms a frame takes at 70 fps, so some
	// turns have nothing to do. The last loop tick is 5994; the extra turn completes the second.
	for (uint64_t t = 5000; t <= 6000; t += 14) Turn(t);
	Turn(6000);
	EXPECT_EQ(GetTargetFrames(), 70u);
	EXPECT_EQ(GetDoneFrames(), 70u);
	EXPECT_EQ(gnUpdates, 70);
}

TEST_F(AppTimerTest, CatchingUpRunsOneUpdatePerTurnAndDrawsOnlyAtTheEnd)
{
	Turn(1000);
	// 5 * 1000 / 70 is 71 in integers, just short of five frames, so 1 ms is added: 72 ms are 5.04
	// frames.
	FrameTimerProc(1000 + 5 * 1000 / 70 + 1);  // five frames behind
	ASSERT_EQ(GetTargetFrames(), 5u);
	for (int i = 1; i <= 5; ++i) {
		AppStep();
		EXPECT_EQ(GetDoneFrames(), (uint32_t)i);
		EXPECT_EQ(draws.nDraws, i == 5 ? 1 : 0) << i;
	}
	AppStep();  // caught up: nothing runs
	EXPECT_EQ(GetDoneFrames(), 5u);
	EXPECT_EQ(draws.nDraws, 1);
}

TEST_F(AppTimerTest, ReactivationSkipsTheTimeSpentInactive)
{
	Turn(0);
	Turn(100);
	const uint32_t nDone = GetDoneFrames();
	FrameTimerProc(10000);  // ticks while inactive: no steps
	EXPECT_EQ(GetDoneFrames(), nDone);
	SyncFrameCount();
	const int nUpdates = gnUpdates;
	Turn(10000);
	EXPECT_EQ(gnUpdates, nUpdates);
	// 15 ms are 1.05 frames at 70 fps, enough for exactly one update.
	Turn(10015);
	EXPECT_EQ(gnUpdates, nUpdates + 1);
}

TEST_F(AppTimerTest, ABacklogOfMoreThanASecondStillDraws)
{
	Turn(0);
	// 5000 ms are 350 frames. One step has to close the whole gap with a single update and a draw,
	// rather than run hundreds of updates undrawn.
	FrameTimerProc(5000);
	AppStep();
	EXPECT_EQ(GetDoneFrames(), GetTargetFrames());
	EXPECT_EQ(draws.nDraws, 1);
	EXPECT_EQ(gnUpdates, 1);
}

TEST_F(AppTimerTest, RateChangesKeepTheFrameCountContinuous)
{
	Turn(0);
	FrameTimerProc(1000);
	EXPECT_EQ(GetTargetFrames(), 70u);
	SetFps(30);
	EXPECT_EQ(GetFramePeriod(), 33u);
	// The same time again: changing the rate must not move the count by itself. The next second
	// then adds 30 frames, from 70 to 100.
	FrameTimerProc(1000);
	EXPECT_EQ(GetTargetFrames(), 70u);
	FrameTimerProc(2000);
	EXPECT_EQ(GetTargetFrames(), 100u);
	SetFps(0);
	EXPECT_EQ(GetFps(), 1);
	SetFps(5000);
	EXPECT_EQ(GetFps(), 1000);
	EXPECT_EQ(GetFramePeriod(), 1u);
}

}  // namespace
