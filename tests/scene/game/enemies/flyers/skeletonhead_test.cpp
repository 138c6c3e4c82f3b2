/*
 * Drives a placed skull frame by frame and checks its flight from the hero, its drift back, its
 * beams, its stun, its knock-back and its death through sprites and sounds. Movement is read from
 * the shadow, and a change of 2 pixels in x marks a frame of flight, which works because the
 * skulls here stand to the right of the hero. Tests of the floating skull first step out of the
 * opening flight, during which a blow does nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/flyers/skeletonhead.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr uint16_t SKULL_BEAM_U = 128, SKULL_BEAM_V = 240;

class SkeletonHeadTest : public MonsTest {
protected:
	// The ground point, from the shadow 4 pixels under it.
	static int GroundX() { return Shadow().x; }
	static int GroundY() { return Shadow().y - 4; }
	static int Beams()
	{
		// Beams share this layer with the bodies, so the cell tells them apart.
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			n += s.u == SKULL_BEAM_U && s.v == SKULL_BEAM_V;
		return n;
	}
	// Stepped until the first flight is over: the ground point stops moving 2 pixels a frame.
	void StepOutOfTheFlight()
	{
		int x = GroundX();
		for (int i = 0; i < 20; ++i) {
			Step();
			// The step that ends the wait is already spent when this returns. FAIL leaves only
			// this helper, so the calling test still runs on.
			if (GroundX() - x != 2) return;
			x = GroundX();
		}
		FAIL() << "still fleeing";
	}
};

TEST_F(SkeletonHeadTest, FreshItFlees2PixelsAFrameOnEachAxisFor10FramesUnhurtThenDriftsToward)
{
	BuildMons({"@MONS SKELETONHEAD 200 120 *DEAD"});
	Hit(HITKIND_SWORD);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(IsFlashing());
	StepOutOfTheFlight();
	EXPECT_EQ(GroundX(), 220);  // away from the hero at (40, 40)
	EXPECT_EQ(GroundY(), 140);
	EXPECT_EQ(Body().x, GroundX());
	EXPECT_GE(Body().y, GroundY() - 16 - 12);
	EXPECT_LE(Body().y, GroundY() - 16 + 12);
	Steps(40);
	// 40 frames at a quarter pixel are 10 pixels: 220 - 10 = 210, and 140 - 10 = 130.
	EXPECT_EQ(GroundX(), 210);  // a quarter pixel a frame back toward it
	EXPECT_EQ(GroundY(), 130);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
}

TEST_F(SkeletonHeadTest, FloatingItFiresABeamEvery32Frames)
{
	BuildMons({"@MONS SKELETONHEAD 120 80"});
	StepOutOfTheFlight();
	std::vector<int> frames;
	int nBeams = Beams();
	for (int i = 1; i <= 100; ++i) {
		Step();
		if (Beams() > nBeams) frames.push_back(i);
		nBeams = Beams();
	}
	// Three shots 32 apart fit 100 frames only if the first comes in frames 5 to 36; a first shot
	// by frame 4 would bring a fourth.
	ASSERT_EQ(frames.size(), 3u);
	EXPECT_EQ(frames[1] - frames[0], 32);
	EXPECT_EQ(frames[2] - frames[1], 32);
}

TEST_F(SkeletonHeadTest, ASwingCloseByMakesItFlee10Frames)
{
	BuildMons({"@MONS SKELETONHEAD 60 70"});
	StepOutOfTheFlight();
	Steps(4);
	// Read before the press, so the first entry of moves covers two frames.
	int x = GroundX();
	Step(CTLBIT_A);
	std::vector<int> moves;
	for (int i = 0; i < 14; ++i) {
		Step();
		moves.push_back(GroundX() - x);
		x = GroundX();
	}
	int nFleeing = 0;
	for (int d : moves) nFleeing += d == 2;
	EXPECT_EQ(nFleeing, 10);
	EXPECT_TRUE(SoundsPlayed().size() <= 1u);  // the swing's own sound at most
}

// Its first flight and the flight from a swing each fire a beam on the way.
TEST_F(SkeletonHeadTest, ItFiresABeamAsItFlees)
{
	for (bool bSwing : {false, true}) {
		SCOPED_TRACE(bSwing);
		BuildMons({"@MONS SKELETONHEAD 60 70"});
		// The opening flight is counted straight from the build; only the swing case has to use it
		// up first.
		if (bSwing) {
			StepOutOfTheFlight();
			Steps(4);
		}
		int nFleeing = 0, nFired = 0;
		int nBeams = Beams();
		int x = GroundX();
		for (int i = 0; i < 14; ++i) {
			Step(bSwing && i == 0 ? CTLBIT_A : 0);
			const bool bFleeing = GroundX() - x == 2;
			nFleeing += bFleeing;
			nFired += bFleeing && Beams() > nBeams;
			x = GroundX();
			nBeams = Beams();
		}
		EXPECT_GE(nFleeing, 9);
		EXPECT_EQ(nFired, 1);
		EndStage();
	}
}

TEST_F(SkeletonHeadTest, ABoomerangHoldsItStillThenItFloatsAtOnce)
{
	BuildMons({"@MONS SKELETONHEAD 200 120"});
	StepOutOfTheFlight();
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	const CMapSpritePrm b = Body(), s = Shadow();
	for (int i = 1; i <= 62; ++i) {
		SCOPED_TRACE(i);
		Step();
		ASSERT_EQ(Body().x, b.x);
		ASSERT_EQ(Body().y, b.y);
		ASSERT_EQ(Shadow().x, s.x);
	}
	Steps(4);
	EXPECT_EQ(Shadow().x, s.x - 1);  // a quarter pixel a frame toward the hero
}

TEST_F(SkeletonHeadTest, AHurtSkullIsThrownTheWholePushBackFor5FramesFlashing)
{
	BuildMons({"@MONS SKELETONHEAD 200 120"});
	StepOutOfTheFlight();
	Hit(HITKIND_SWORD, 0, 2, 8, 8);  // from the left
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int x = GroundX(), y = GroundY();
	Step();
	const int dx = GroundX() - x, dy = GroundY() - y;
	EXPECT_GT(dx, 0);
	// Squared lengths avoid a root: 49 to 121 allows a throw of 7 to 11 pixels, with room for
	// fractions lost on each axis.
	EXPECT_GE(dx * dx + dy * dy, 7 * 7);  // the push-back, about 10 pixels
	EXPECT_LE(dx * dx + dy * dy, 11 * 11);
	for (int i = 2; i <= 5; ++i) {
		SCOPED_TRACE(i);
		x = GroundX();
		y = GroundY();
		Step();
		EXPECT_EQ(GroundX() - x, dx);
		EXPECT_EQ(GroundY() - y, dy);
		EXPECT_TRUE(IsFlashing());
	}
	x = GroundX();
	Steps(2);
	EXPECT_FALSE(IsFlashing());
	EXPECT_LE(x - GroundX(), 1);
}

TEST_F(SkeletonHeadTest, ItDiesInASmokePuffWithoutFragments)
{
	BuildMons({"@MONS SKELETONHEAD 200 120 *DEAD"});
	StepOutOfTheFlight();
	const size_t nEffects = LayerOf(Effect(), MONS_BODY_LAYER).mapSprites.size();
	Hit(HITKIND_EXPLOSION);
	Steps(11);
	Hit(HITKIND_EXPLOSION);
	Steps(11);
	Hit(HITKIND_EXPLOSION);
	EXPECT_EQ(Bodies(), 0u);
	size_t nSprites = 0;
	// The baseline took one layer but this sum takes layers 0 to 16, so a fragment on another
	// layer would also break the count.
	for (int nLayer = 0; nLayer < 17; ++nLayer) nSprites += LayerOf(Effect(), nLayer).mapSprites.size();
	EXPECT_EQ(nSprites, nEffects + 1);  // the puff alone
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
}

}  // namespace
