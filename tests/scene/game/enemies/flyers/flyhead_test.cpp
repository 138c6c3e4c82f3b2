/*
 * Places flying heads from script lines, steps the game and compares the positions, cells and hide
 * flags of their body and shadow sprites with values worked out here. The shadow gives the point
 * on the flight line, and the body is checked as an offset from it. Tests that follow a flight
 * first wait for both sprites to show. Cases run in a loop end their stage before the next is
 * built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/soundslot.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monstest.h"

namespace {

class FlyheadTest : public MonsTest {
protected:
	static constexpr int ITEM_LAYER = 7;
	static constexpr int FRAGMENT_LAYER = 8;
	static constexpr int LEG_MOVES = 60;
	// Not the opposite of IsHidden: with only one sprite hidden, both return false.
	static bool IsShown() { return !(Body().flags & SPR_HIDE) && !(Shadow().flags & SPR_HIDE); }
	static bool IsHidden() { return (Body().flags & SPR_HIDE) && (Shadow().flags & SPR_HIDE); }
	// Frames until both sprites show (the frame it appears at its start); -1 for none.
	int StepUntilShown(int nMax)
	{
		// Looks before it steps, so a head already showing gives 0 and no frame is spent.
		for (int i = 0; i <= nMax; ++i) {
			if (IsShown()) return i;
			Step();
		}
		return -1;
	}
	// The cell changes every 8 frames: n = 7 gives nBase, n = 8 gives nBase + 16 and n = 16 gives
	// nBase again.
	static int BeatU(int nBase, int n) { return nBase + 16 * (n / 8 % 2); }
};

TEST_F(FlyheadTest, FromJustOutsideTheViewItFliesAlongItsLineSwayingTwelvePixels)
{
	struct Case {
		const char* pLine;
		float x, y;
		int dx, dy;
		uint16_t v;
	};
	for (const Case& c : {Case{"@MONS FLYHEAD 200 60 2", 200, 60, -1, 0, 144},
			 Case{"@MONS FLYHEAD 60 -30 0", 60, -30, 0, 1, 144}, Case{"@MONS FLYHEAD 60 150 1", 60, 150, 0, -1, 160}}) {
		SCOPED_TRACE(c.pLine);
		BuildMons({c.pLine});
		ASSERT_GE(StepUntilShown(5), 0);
		EXPECT_EQ(Body().x, (int)c.x);  // at its start
		EXPECT_EQ(Body().y, (int)(c.y - 20));
		float fPhase = 0;
		for (int n = 1; n <= 100; ++n) {
			SCOPED_TRACE(n);
			Step();
			// Summed step by step, because 0.1f * n can round differently and the cast to int
			// could then give another pixel.
			fPhase += 0.1f;
			const float x = c.x + (float)(c.dx * n), y = c.y + (float)(c.dy * n);
			const float fSway = 12 * std::sin(fPhase);
			EXPECT_EQ(Shadow().x, (int)x);
			EXPECT_EQ(Shadow().y, (int)y);
			EXPECT_EQ(Body().x, c.dx ? (int)x : (int)(x + fSway));
			// The sway lies across the flight and the cast drops the fraction: at n = 1 it is
			// about 1.2, so the head flying left has y = (int)38.8 = 38.
			EXPECT_EQ(Body().y, c.dx ? (int)(y - 20 - fSway) : (int)(y - 20));
			EXPECT_EQ(Body().u, BeatU(192, n));
			EXPECT_EQ(Body().v, c.v);
			EXPECT_TRUE(IsShown());
		}
		EndStage();
	}
}

TEST_F(FlyheadTest, TheSecondHeadZigzagsSixtyFramesAheadSixtyAsideAndSwingsToTheOtherSide)
{
	BuildMons({"@MONS FLYHEAD2 200 60 2"});
	ASSERT_GE(StepUntilShown(5), 0);
	float x = 200, y = 60;
	int nCount = 0, nFrame = 0;
	// Ahead, down (side 1), ahead, up (side 0), ahead.
	const int LEG_DX[] = {-1, 0, -1, 0, -1};
	const int LEG_DY[] = {0, 1, 0, -1, 0};
	for (int nLeg = 0; nLeg < 5; ++nLeg) {
		for (int n = 1; n <= LEG_MOVES + 1; ++n) {
			SCOPED_TRACE(nLeg * 100 + n);
			Step();
			// Sixty moves hold seven changes, at 8 to 56, and the reset on the turning frame
			// clears only the count, so each leg starts on the other cell from the leg before.
			if (++nCount % 8 == 0) nFrame ^= 1;
			if (n <= LEG_MOVES) {
				x += (float)LEG_DX[nLeg];
				y += (float)LEG_DY[nLeg];
			} else {
				nCount = 0;  // the frame the next leg begins, standing
			}
			EXPECT_EQ(Shadow().x, (int)x);
			EXPECT_EQ(Shadow().y, (int)y);
			EXPECT_EQ(Body().x, (int)x);
			EXPECT_EQ(Body().y, (int)(y - 24));
			EXPECT_EQ(Body().u, 160 + 16 * nFrame);
			EXPECT_EQ(Body().v, 208);
		}
	}
}

TEST_F(FlyheadTest, AVerticalSecondHeadIsDrawnFourPixelsLeftOfItsLineAndSwingsLeftFirst)
{
	BuildMons({"@MONS FLYHEAD2 60 -30 0"});
	ASSERT_GE(StepUntilShown(5), 0);
	Steps(10);
	EXPECT_EQ(Shadow().x, 60);
	EXPECT_EQ(Shadow().y, -20);
	EXPECT_EQ(Body().x, 56);
	EXPECT_EQ(Body().y, -40);
	EXPECT_EQ(Body().v, 208);
	Steps(LEG_MOVES - 10 + 1 + LEG_MOVES);  // the leg ahead, the turn, the first leg aside
	EXPECT_EQ(Shadow().x, 60 - LEG_MOVES);
	EXPECT_EQ(Shadow().y, -30 + LEG_MOVES);
	EXPECT_EQ(Body().x, 56 - LEG_MOVES);
}

TEST_F(FlyheadTest, AStartInsideTheViewOrFarOutsideItWaitsHidden)
{
	for (const char* pLine : {"@MONS FLYHEAD 80 60 2", "@MONS FLYHEAD2 80 60 2", "@MONS FLYHEAD 400 60 2",
			 "@MONS FLYHEAD2 60 300 1"}) {
		SCOPED_TRACE(pLine);
		BuildMons({pLine});
		Steps(5);
		const CMapSpritePrm b = Body();
		for (int i = 0; i < 200; ++i) {
			ASSERT_TRUE(IsHidden()) << i;
			Step();
		}
		EXPECT_EQ(Body().x, b.x);
		EXPECT_EQ(Body().y, b.y);
		Hit(HITKIND_SWORD);
		EXPECT_TRUE(SoundsPlayed().empty());
		EndStage();
	}
}

TEST_F(FlyheadTest, AHitBurstsItAndItFliesAgainFromItsStartWithoutDropping)
{
	for (const char* pLine : {"@MONS FLYHEAD 200 60 2", "@MONS FLYHEAD2 200 60 2"}) {
		SCOPED_TRACE(pLine);
		BuildMons({pLine});
		ASSERT_GE(StepUntilShown(5), 0);
		Steps(50);
		// Copied before the hit, which puts the sprites back at the start; the fragments must lie
		// where the head was struck.
		const CMapSpritePrm b = Body();
		Hit(HITKIND_SWORD);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
		EXPECT_TRUE(IsHidden());
		EXPECT_EQ(Shadow().x, 200);  // back at its start
		EXPECT_EQ(Shadow().y, 60);
		const CLayerRecords r = LayerOf(Effect(), FRAGMENT_LAYER);
		ASSERT_EQ(r.mapSprites.size(), 4u);
		for (const CMapSpritePrm& s : r.mapSprites) {
			EXPECT_EQ(s.v, 72);  // flesh
			EXPECT_NEAR(s.x, b.x, 6);
			EXPECT_NEAR(s.y, b.y, 6);
		}
		EXPECT_TRUE(LayerOf(Mons(), ITEM_LAYER).mapSprites.empty());
		ASSERT_GE(StepUntilShown(5), 0);  // the next pass
		EXPECT_EQ(Shadow().x, 200);
		Step();
		EXPECT_EQ(Shadow().x, 199);
		EndStage();
	}
}

TEST_F(FlyheadTest, FlyingMoreThanAHundredPixelsOutOfTheViewSendsItBackToItsStart)
{
	BuildMons({"@MONS FLYHEAD 180 60 3"});
	ASSERT_GE(StepUntilShown(5), 0);
	int nFarthest = 0;
	for (int i = 0; i < 150; ++i) {
		Step();
		// The first frame must already have moved it off 180, or the loop ends with nFarthest
		// still 0 and the distance check fails.
		if (Shadow().x == 180) break;
		nFarthest = std::max(nFarthest, (int)Shadow().x);
	}
	EXPECT_EQ(Shadow().x, 180);
	EXPECT_GT(nFarthest + 4, 160 + 100);  // its area left the 100 pixels round the view
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_TRUE(LayerOf(Effect(), FRAGMENT_LAYER).mapSprites.empty());
}

TEST_F(FlyheadTest, ADirectionOutOfTheFourIsReportedAndMakesNothing)
{
	// Must exist before the build, which is when the two bad lines, one past each end of 0 to 3,
	// are reported.
	CAssertCapture asserts;
	BuildMons({"@MONS FLYHEAD 200 60 4", "@MONS FLYHEAD2 200 60 -1"});
	EXPECT_EQ(asserts.Count(), 2u);
	EXPECT_EQ(Bodies(), 0u);
}

}  // namespace
