/*
 * Checks the hopping bug by stepping the stage frame by frame and reading its body and shadow
 * sprites back. Each test builds a bug at (200, 120), brings it to the wanted moment by waiting or
 * striking, and then compares position, cell, flash and sounds with what that moment should show.
 * The wait for a hop ends with the hop's first frame already on screen, so the step counts after
 * it start from there.
 */
#include <gtest/gtest.h>

#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int BUG_X = 200, BUG_Y = 120;
constexpr uint16_t BUG_CELL_U[] = {32, 48};
constexpr int BUG_HOP_FRAMES = 32;  // launched at 4, falling 0.25 a frame: it lands in the 32nd
constexpr int BUG_STUN_STEPS = 151;
constexpr int BUG_SLIME_V = 64;     // the slime fragment's cell
constexpr int BUG_FRAGMENT_LAYER = 8;

class BugTest : public MonsTest {
protected:
	void Build() { BuildMons({"@MONS BUG 200 120"}); }
	// Steps until the first frame of a hop: the body leaves the ground.
	void WaitForHop()
	{
		// The limit ends the wait if no hop comes. A failing ASSERT_LT leaves only this helper,
		// and the calling test still runs on.
		for (int i = 0; i < 2000 && Body().y == BUG_Y; ++i) Step();
		ASSERT_LT(Body().y, BUG_Y);
	}
	void Shield(uint32_t nKind)
	{
		const CMapSpritePrm b = Body();
		{
			TestArea cShield(b.x, b.y + 4, 8, 8, HITGROUP_SHIELD, nKind);
			Step();
		}
		Step();
	}
};

TEST_F(BugTest, ItSitsTurningItsFrameEveryEightFramesWithItsShadowUnderIt)
{
	Build();
	EXPECT_EQ(Shadow().x, BUG_X);
	EXPECT_EQ(Shadow().y, BUG_Y + 8);
	uint16_t u = Body().u;
	int nFlips = 0, nSteps = 0;
	for (; nSteps < 64 && Body().y == BUG_Y; ++nSteps) {
		Step();
		if (Body().u != u) ++nFlips;
		u = Body().u;
		if (Body().y == BUG_Y) {
			EXPECT_EQ(Body().x, BUG_X);
		}
	}
	// A hop can cut the loop short, so the flips are held to 64 / 8 = 8 only when all 64 steps
	// were taken.
	if (nSteps == 64) {
		EXPECT_EQ(nFlips, 8);
	}
}

TEST_F(BugTest, ItHopsTowardTheHeroOnAnArcOf32FramesThreeQuartersOfAPixelAFrame)
{
	Build();
	WaitForHop();
	// The hero at (40, 40) lies left of the bug and a little up: it hops left.
	float x = BUG_X, h = 0, v = 4;
	int nFrame = Body().u == BUG_CELL_U[0] ? 0 : 1;
	for (int n = 1; n <= BUG_HOP_FRAMES; ++n) {
		SCOPED_TRACE(n);
		v -= 0.25f;
		// The limit decides the landing frame: without it h would be exactly 0 in frame 31, but
		// with it h is 3.77, 0.29 and then below 0 in frames 30, 31 and 32.
		if (v < -3.48f) v = -3.48f;  // the fall's limit
		h += v;
		if (h < 0) h = 0;
		x -= 0.75f;
		if (n % 8 == 0 || n == BUG_HOP_FRAMES) nFrame = 1 - nFrame;
		// The cast drops the fraction: frame 1 has x 199.25 and y 116.25, shown as 199 and 116,
		// while frames 7 and 8 (194.75 and 194.0) both show 194.
		EXPECT_EQ(Body().x, (int)x);
		EXPECT_EQ(Body().y, (int)(BUG_Y - h));
		EXPECT_EQ(Body().u, BUG_CELL_U[nFrame]);
		EXPECT_EQ(Shadow().x, (int)x);
		EXPECT_EQ(Shadow().y, BUG_Y + 8);
		EXPECT_EQ(IsMonsInRect(x + 4, BUG_Y + 4 - h, 1, 1), true);
		Step();
	}
	EXPECT_EQ(Body().y, BUG_Y);  // sitting again
	EXPECT_EQ(Body().x, (int)x);
}

TEST_F(BugTest, TheShieldPushesItBackFiveFramesWithoutHarmAndADashingShieldStunsIt)
{
	Build();
	Shield(HITKIND_HARD);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(IsFlashing());
	int x = Body().x;
	for (int i = 0; i < 5; ++i) {
		Step();
		EXPECT_GT(Body().x, x) << i;  // away from the shield on its left
		x = Body().x;
	}
	Step();
	EXPECT_EQ(Body().x, x);
	EndStage();

	Build();
	Shield(HITKIND_HARD | HITKIND_HEAVY);
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_KILL, SE_KILL}));
	const CMapSpritePrm b = Body();
	for (int i = 0; i < BUG_STUN_STEPS; ++i) {
		ASSERT_EQ(Body().u, b.u) << i;  // still: no frame, no hop
		Step();
	}
	int nTurn = 0;
	for (; nTurn < 8 && Body().u == b.u; ++nTurn) Step();
	EXPECT_LT(nTurn, 8);  // sitting and turning again
}

TEST_F(BugTest, ABoomerangInMidHopLetsItFinishTheHopAndStunsItAfterTheLanding)
{
	Build();
	WaitForHop();
	Steps(5);
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	int nLeft = 0;
	for (; Body().y != BUG_Y && nLeft < BUG_HOP_FRAMES; ++nLeft) Step();
	// The wait shows hop frame 1 and five steps bring frame 6, which leaves 26 to the landing in
	// the 32nd; the hit itself uses two, so 24 are counted.
	EXPECT_EQ(nLeft, BUG_HOP_FRAMES - 7 - 1);  // the hop ran on to its landing
	const CMapSpritePrm b = Body();
	for (int i = 0; i < BUG_STUN_STEPS; ++i) {
		Step();
		ASSERT_EQ(Body().u, b.u) << i;  // stunned still
		ASSERT_EQ(Body().x, b.x) << i;
	}
	EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(BugTest, AHitInMidHopHoldsItFlashingInTheAirForFiveFramesThenTheHopGoesOn)
{
	Build();
	WaitForHop();
	Steps(3);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	const CMapSpritePrm b = Body();
	for (int i = 0; i < 5; ++i) {
		Step();
		EXPECT_EQ(Body().x, b.x);
		EXPECT_EQ(Body().y, b.y);
		EXPECT_TRUE(IsFlashing());
	}
	Step();
	EXPECT_FALSE(IsFlashing());
	Step();
	EXPECT_NE(Body().x, b.x);  // hopping on from there
}

TEST_F(BugTest, ItDiesIntoFourSlimeFragmentsAtItsBody)
{
	Build();
	Hit(HITKIND_SWORD);
	Steps(10);
	const CMapSpritePrm b = Body();
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Bodies(), 0u);
	const CLayerRecords r = LayerOf(Effect(), BUG_FRAGMENT_LAYER);
	// The size is asserted first because the loop below would pass over an empty list without
	// checking anything.
	ASSERT_EQ(r.mapSprites.size(), 4u);
	for (const CMapSpritePrm& f : r.mapSprites) {
		EXPECT_EQ(f.v, BUG_SLIME_V);
		EXPECT_NEAR(f.x, b.x, 3);
		EXPECT_NEAR(f.y, b.y, 3);
	}
}

}  // namespace
