/*
 * Steps a timed fire frame by frame from its flare-up until it has gone out and its label has run.
 * BuildFire makes the fire in a stage without triggers, and Flames and Picture read its state back
 * from the sprite layer. The label is followed through the script variable FIRE, which a looping
 * test clears between cases.
 */
#include <gtest/gtest.h>

#include "scene/game/objects/triggers/firetimer.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/triggertest.h"

namespace {

constexpr int FLAME_LAYER = 7;

class FireTimerTest : public TriggerTest {
protected:
	// The stage, then a timed fire at (100, 120) made as a frame's step would make it.
	void BuildFire(int nFrames, const char* pLabel = "*F")
	{
		BuildWith(HERO_AWAY, {});
		CContextScope scope(Mons());
		CFireTimer::Create(100, 120, nFrames, pLabel, 0);
	}
	static size_t Flames() { return LayerOf(Mons(), FLAME_LAYER).mapSprites.size(); }
	// The flame picture shown: 0..15, four a row of 24 x 24.
	static int Picture()
	{
		const CMapSpritePrm s = SpriteOf(Mons(), FLAME_LAYER);
		// u = 48 and v = 24 give 2 + 4 * 1 = picture 6.
		return s.u / 24 + 4 * (s.v / 24);
	}
};

TEST_F(FireTimerTest, ItFlaresUpWithASoundAndShowsTheFireObjectsFlames)
{
	BuildFire(100);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_RUMBLE});
	const CMapSpritePrm s = SpriteOf(Mons(), FLAME_LAYER);
	EXPECT_EQ(s.x, 100);
	EXPECT_EQ(s.y, 120);
	EXPECT_EQ(s.ox, 0);
	EXPECT_EQ(s.oy, -4);
	EXPECT_EQ(s.flags, SPR_PAL8 | SPR_ADD);
	EXPECT_EQ(s.bank, 1);
	EXPECT_EQ(s.u, 0);
	EXPECT_EQ(s.v, 0);
	EXPECT_EQ(s.w, 24);
	EXPECT_EQ(s.h, 24);
}

TEST_F(FireTimerTest, TheFlameMovesOnEverySecondFrameThroughFifteenPictures)
{
	BuildFire(100);
	for (int t = 1; t <= 40; ++t) {
		Tick();
		// Steps 28 and 29 show picture 14 and step 30 is back at 0, so picture 15 is never
		// reached.
		EXPECT_EQ(Picture(), t / 2 % 15) << t;
	}
}

TEST_F(FireTimerTest, ItPutsOutAfterItsFramesAndThenRunsItsLabel)
{
	// The flame goes one step after its count; a negative count acts like 0. 40000 is more than a
	// signed 16-bit counter could hold.
	const struct {
		int nFrames;
		int nOutAt;  // the step at which the flame goes
	} CASES[] = {{40, 41}, {1, 2}, {0, 1}, {-5, 1}, {40000, 40001}};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.nFrames);
		BuildFire(c.nFrames);
		Ticks(c.nOutAt - 1);
		EXPECT_EQ(Flames(), 1u);
		Tick();
		EXPECT_EQ(Flames(), 0u);
		EXPECT_TRUE(IsEvent());
		EXPECT_EQ(TicksUntilRun(FIRE), 2);
		EndStage();
		ScrSetWvar(FIRE, 0);
	}
}

TEST_F(FireTimerTest, WithoutALabelItOnlyGoesOut)
{
	// Counted before the fire exists, so an equal count at the end shows that its task was freed.
	const int nBefore = [this] {
		BuildWith(HERO_AWAY, {});
		return Mons()->cTaskPool.GetLiveCount();
	}();
	{
		CContextScope scope(Mons());
		CFireTimer::Create(100, 120, 3, "", 0);
	}
	Ticks(6);
	EXPECT_EQ(Flames(), 0u);
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(ScrGetWvar(0), 0u);
	EXPECT_EQ(Mons()->cTaskPool.GetLiveCount(), nBefore);
}

TEST_F(FireTimerTest, ALineMakesOneWhoseOptionChangesNothing)
{
	BuildWith(HERO_AWAY, {"@MONS FIRETIMER 100 120 20 *F BIT(3)"});
	EXPECT_EQ(Flames(), 1u);
	EXPECT_NE(TicksUntilRun(FIRE, 30), 0);
	EXPECT_EQ(Flames(), 0u);
}

TEST_F(FireTimerTest, AFullPoolLeavesNothingOfTheFire)
{
	BuildWith(HERO_AWAY, {});
	ExpectFullPoolLeavesNothing(Mons(), [] { CFireTimer::Create(100, 120, 3, "*F", 0); });
	// 3 frames, one step to go out and two to run the label make 6, so 9 are enough to see a run.
	Ticks(9);
	EXPECT_EQ(Runs(FIRE), 0u);
}

}  // namespace
