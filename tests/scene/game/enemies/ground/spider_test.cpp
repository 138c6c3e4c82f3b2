#include <gtest/gtest.h>

#include <algorithm>

#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int SPIDER_X = 200, SPIDER_Y = 120;
constexpr int SPIDER_WALK_FRAMES = 64;
constexpr int SPIDER_ITEM_LAYER = 7;
constexpr int SPIDER_FRAGMENT_LAYER = 8;
constexpr int SPIDER_MEAT_V = 72;  // the flesh fragment's cell

// A spider kind's hops, as the test follows them.
struct SpiderHopCase {
	const char* pLine;
	float fLaunch, fGravity, fRelaunch, fStep;
	int nShadowDy;
	int nHopFrames;  // of the series of hops until a landing past 60 counts
};

const SpiderHopCase SPIDER_HOPS[] = {
	{"@MONS SPIDER 200 120", 4, 0.25f, 3, 1.5f, 8, 32 + 24 + 24},
	{"@MONS BIGSPIDER 200 120", 2, 0.125f, 2, 1, 16, 32 + 32},
};

class SpiderTest : public MonsTest {
protected:
	static bool IsOnGround(const SpiderHopCase& c) { return Body().y == Shadow().y - c.nShadowDy; }
};

TEST_F(SpiderTest, ItHopsDownUntilALandingPast60CountsThenWalks64FramesAndHopsAgain)
{
	for (const SpiderHopCase& c : SPIDER_HOPS) {
		SCOPED_TRACE(c.pLine);
		BuildMons({c.pLine});
		// The frames since the spider was made, which the build ran.
		float y = SPIDER_Y, h = 0, v = c.fLaunch;
		int n = 0;
		auto follow = [&] {
			++n;
			v = std::max(v - c.fGravity, -3.48f);
			h += v;
			if (h < 0) {
				h = 0;
				v = c.fRelaunch;
			}
			y += c.fStep;
		};
		follow();
		while ((int)(y - h) != Body().y && n < 8) follow();
		for (; n <= c.nHopFrames; follow()) {
			SCOPED_TRACE(n);
			ASSERT_EQ(Body().x, SPIDER_X);
			ASSERT_EQ(Body().y, (int)(y - h));
			ASSERT_EQ(Shadow().y, (int)y + c.nShadowDy);
			Step();
		}
		// Walking from here: on the ground for 64 frames, then in the air.
		for (int i = 1; i < SPIDER_WALK_FRAMES; ++i) {
			ASSERT_TRUE(IsOnGround(c)) << i;
			Step();
		}
		EXPECT_TRUE(IsOnGround(c));  // the walk's last count starts the hop
		Step();
		EXPECT_FALSE(IsOnGround(c));
		EndStage();
	}
}

TEST_F(SpiderTest, ABoomerangHoldsTheSpiderStill61FramesThenItWalksOnlyToTheWalksNextHop)
{
	BuildMons({"@MONS SPIDER 200 120"});
	Steps(20);  // falling from its first hop's top
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	const CMapSpritePrm b = Body();
	for (int i = 0; i < 60; ++i) {
		Step();
		ASSERT_EQ(Body().y, b.y) << i;  // hanging where it was hit
		ASSERT_EQ(Body().u, b.u) << i;
	}
	Step();  // the stun's end at count 61
	Step();
	EXPECT_GT(Body().y, b.y);  // falling as it walks
	Steps(2);                  // counts 63 and 64: a hop again
	const int y = Body().y;
	Step();
	EXPECT_LT(Body().y, y);
}

TEST_F(SpiderTest, HurtInTheAirItIsThrownBackUntilItLandsAndOnTheGroundItFlashesOneFrame)
{
	BuildMons({"@MONS SPIDER 200 120"});
	Steps(4);
	// From above: thrown down, by half the push-back, a frame.
	const CMapSpritePrm b = Body();
	{
		TestArea cAttack(b.x + 4, b.y - 4, 8, 8, HITGROUP_ATTACK, HITKIND_SWORD);
		Step();
	}
	Step();
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int nFlashing = 0, y = Shadow().y;
	for (; IsFlashing() && nFlashing < 40; ++nFlashing) {
		Step();
		if (IsFlashing()) {
			EXPECT_GE(Shadow().y - y, 4);
		}
		y = Shadow().y;
	}
	EXPECT_GT(nFlashing, 10);
	EXPECT_LT(nFlashing, 40);
	Step();  // the walk places it on the ground
	EXPECT_TRUE(IsOnGround(SPIDER_HOPS[0]));

	Steps(3);  // walking
	ASSERT_TRUE(IsOnGround(SPIDER_HOPS[0]));
	Hit(HITKIND_SWORD);
	EXPECT_TRUE(IsFlashing());
	Step();
	EXPECT_FALSE(IsFlashing());
}

TEST_F(SpiderTest, ASpiderDiesIntoFleshAndABigSpiderLeavesTwoGoldPickups)
{
	BuildMons({"@MONS SPIDER 200 120"});
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Bodies(), 0u);
	const CLayerRecords r = LayerOf(Effect(), SPIDER_FRAGMENT_LAYER);
	ASSERT_EQ(r.mapSprites.size(), 4u);
	for (const CMapSpritePrm& f : r.mapSprites) EXPECT_EQ(f.v, SPIDER_MEAT_V);
	EndStage();

	BuildMons({"@MONS BIGSPIDER 200 120"});
	Steps(3);
	const CMapSpritePrm b = Body();
	Hit(HITKIND_SWORD);
	Steps(11);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Bodies(), 0u);
	const CLayerRecords items = LayerOf(Mons(), SPIDER_ITEM_LAYER);
	ASSERT_EQ(items.mapSprites.size(), 2u);
	EXPECT_EQ(items.mapSprites[1].y - items.mapSprites[0].y, 8);
	EXPECT_NEAR(items.mapSprites[0].x, b.x, 4);
	gGAMEDATA.Item = 0;
}

// The beams in the air: their sprites' corners.
std::vector<CMapSpritePrm> SpiderBeams(CProcess* pMons)
{
	std::vector<CMapSpritePrm> beams;
	CLayerRecords r;
	pMons->cSpriteMgr.DrawLayer(&r, MONS_BODY_LAYER);
	for (const CMapSpritePrm& s : r.mapSprites)
		if (s.u == 128 && s.v == 240) beams.push_back(s);
	return beams;
}

TEST_F(SpiderTest, OnScreenABigSpiderFiresABeamEvery32WalkingFramesFromItsMiddle)
{
	BuildMons({"@MONS BIGSPIDER 100 10"});
	// The frames of its hops and walk since it was made.
	int n = 0;
	for (; IsOnGround(SPIDER_HOPS[1]) == false || n < 60; ++n) Step();
	std::vector<int> shots;
	for (int i = 0; i < 2 * SPIDER_WALK_FRAMES; ++i) {
		const size_t nBefore = SpiderBeams(Mons()).size();
		const CMapSpritePrm s = Shadow();
		Step();
		const std::vector<CMapSpritePrm> beams = SpiderBeams(Mons());
		if (beams.size() > nBefore) {
			shots.push_back(i);
			// From the ground point + (8, 8); the point moved at most 0.6 this frame.
			EXPECT_NEAR(beams.back().x, s.x + 8, 1);
			EXPECT_NEAR(beams.back().y, s.y - 16 + 8, 1);
		}
	}
	ASSERT_GE(shots.size(), 2u);
	EXPECT_EQ(shots[1] - shots[0], 32);
	EndStage();

	BuildMons({"@MONS BIGSPIDER 400 300"});  // far off the view
	Steps(3 * SPIDER_WALK_FRAMES);
	EXPECT_TRUE(SpiderBeams(Mons()).empty());
}

TEST_F(SpiderTest, AHurtBigSpiderHangsStillTenFramesFlashingThenFiresAndWalksOn)
{
	BuildMons({"@MONS BIGSPIDER 100 10"});
	Steps(70);  // walking
	Hit(HITKIND_SWORD);
	const CMapSpritePrm b = Body();
	const size_t nBeams = SpiderBeams(Mons()).size();
	for (int i = 1; i <= 10; ++i) {
		Step();
		ASSERT_TRUE(IsFlashing()) << i;
		ASSERT_EQ(Body().x, b.x);
		ASSERT_EQ(Body().y, b.y);
	}
	EXPECT_EQ(SpiderBeams(Mons()).size(), nBeams);
	Step();
	EXPECT_FALSE(IsFlashing());
	EXPECT_EQ(SpiderBeams(Mons()).size(), nBeams + 1);
}

}  // namespace
