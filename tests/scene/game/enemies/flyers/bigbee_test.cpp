#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "scene/game/enemies/flyers/bigbee.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int BEE_WALK_MOVES = 300;
constexpr int BEE_RING_STILL = 181;  // its 180 frames and the one that turns it back to walking
constexpr int BEE_RING_PERIOD = 16;
constexpr int BEE_KNOCKBACK_MOVES = 20;
constexpr int BEE_STUN_STEPS = 61;
constexpr int BEE_ITEM_LAYER = 7;

class BigBeeTest : public MonsTest {
protected:
	// The bee in a block of walls right of the hero.
	void BuildInWalls(const char* pLine = "@MONS BIGBEE 200 120")
	{
		BuildMons({pLine}, [] { Fill(8, 3, 16, 12, CHIP_WALL); });
	}
	// The ground point, from the shadow hanging under it.
	static int GroundX() { return Shadow().x + 16; }
	static int GroundY() { return Shadow().y; }
	// Steps until the ground point moves; the frames stepped, the moving one too.
	int StepsUntilMoved()
	{
		int n = 0;
		for (int x = GroundX(), y = GroundY(); n < 1000 && x == GroundX() && y == GroundY(); ++n) Step();
		return n;
	}
};

TEST_F(BigBeeTest, ItDriftsAPixelAFrameThroughWallsFor300FramesThenHangsFor180FiringRings)
{
	BuildInWalls();
	const int nFlown = GroundY() - 120;  // down, its first direction, for 15 frames
	ASSERT_GT(nFlown, 0);
	ASSERT_LT(nFlown, 16);
	float fBob = 0;
	for (int i = 0; i < nFlown; ++i) fBob += 0.1f;
	int nMoves = nFlown;
	for (;;) {
		const int x = GroundX(), y = GroundY();
		Step();
		const int nStep = std::abs(GroundX() - x) + std::abs(GroundY() - y);
		if (nStep == 0) break;
		ASSERT_EQ(nStep, 1) << nMoves;
		++nMoves;
		fBob += 0.1f;
		ASSERT_EQ(Body().x, GroundX() - 16);
		ASSERT_EQ(Body().y, (int)((float)GroundY() - 32 + 16 * std::sin(fBob))) << nMoves;
		ASSERT_EQ(Body().u, nMoves / 2 % 2 ? 160 : 128);
	}
	EXPECT_EQ(nMoves, BEE_WALK_MOVES);
	// It came near the hero (40, 40) and hangs there on screen, firing a
	// ring of ten beams every 16 frames, bobbing faster.
	EXPECT_LT(GroundX(), 120);
	const CMapSpritePrm b = Body();
	size_t nShots = Shots().size();
	int nRings = 0;
	for (int n = 1; n <= BEE_RING_STILL; ++n) {
		const CMapSpritePrm before = Body();  // where the ring starts from
		Step();
		ASSERT_EQ(GroundX(), b.x + 16) << n;
		if (n % BEE_RING_PERIOD == 0 && n < BEE_RING_STILL) {
			ASSERT_EQ(Shots().size(), nShots + 10) << n;
			++nRings;
			float fMeanX = 0, fMeanY = 0;
			for (size_t i = nShots; i < nShots + 10; ++i) {
				fMeanX += (float)Shots()[i].x / 10;
				fMeanY += (float)Shots()[i].y / 10;
			}
			// Round the body's middle, less the beam's half size.
			EXPECT_NEAR(fMeanX, before.x + 8, 1.5);
			EXPECT_NEAR(fMeanY, before.y + 8, 1.5);
		}
		nShots = Shots().size();
	}
	EXPECT_EQ(nRings, 11);
	EXPECT_NE(Body().y, b.y);  // it bobs
	const int x = GroundX(), y = GroundY();
	Step();
	EXPECT_EQ(std::abs(GroundX() - x) + std::abs(GroundY() - y), 1);  // walking again
}

TEST_F(BigBeeTest, KnockedBackItDriftsAQuarterOfThePushBackFor20FramesThroughWallsThenHangs)
{
	BuildInWalls();
	Hit(HITKIND_SWORD, 0, 12, 8, 8);  // level with it, from its left
	ASSERT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int x = GroundX();
	const int y = GroundY();
	for (int i = 0; i < BEE_KNOCKBACK_MOVES; ++i) {
		SCOPED_TRACE(i);
		Step();
		EXPECT_EQ(GroundX(), x + 2);  // a push-back of about 10, quartered
		EXPECT_EQ(GroundY(), y);
		EXPECT_EQ(Body().x, GroundX() - 16);
		EXPECT_EQ(Body().y, GroundY() - 16);
		EXPECT_TRUE(IsFlashing());
		x = GroundX();
	}
	Step();
	EXPECT_FALSE(IsFlashing());
	EXPECT_EQ(StepsUntilMoved(), BEE_RING_STILL + 1);  // the ring attack, then walking
}

TEST_F(BigBeeTest, ABoomerangStunsItFor61FramesAndAnotherStartsTheStunAgain)
{
	for (bool bSecond : {false, true}) {
		SCOPED_TRACE(bSecond);
		BuildMons({"@MONS BIGBEE 200 120"});
		Hit(HITKIND_BOOMERANG);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
		const CMapSpritePrm b = Body();
		const int y = GroundY();
		int nStill = 0;
		for (; nStill < 200; ++nStill) {
			if (bSecond && nStill == 30) {
				Hit(HITKIND_BOOMERANG);
				nStill += 1;
			} else {
				Step();
			}
			if (Body().y != b.y) break;  // it bobs in the ring attack
			ASSERT_EQ(Body().x, b.x);
			ASSERT_EQ(Body().u, b.u);
		}
		EXPECT_EQ(nStill, bSecond ? 32 + BEE_STUN_STEPS : BEE_STUN_STEPS);
		EXPECT_EQ(GroundY(), y);  // hanging in the ring attack, not walking
		EndStage();
	}
}

TEST_F(BigBeeTest, ItDropsGoldAtItsBodyAndBelowItBesideTheItemRoll)
{
	int nItems = 0;
	for (uint32_t nSeed = 0; nSeed < 8; ++nSeed) {
		BuildMons({"@MONS BIGBEE 200 120"});
		SeedRandom(nSeed);
		const CMapSpritePrm b = Body();
		Hit(HITKIND_ARROW);
		const CLayerRecords items = LayerOf(Mons(), BEE_ITEM_LAYER);
		ASSERT_GE(items.mapSprites.size(), 2u);
		ASSERT_LE(items.mapSprites.size(), 3u);
		nItems += (int)items.mapSprites.size() - 2;
		const CMapSpritePrm g1 = items.mapSprites[items.mapSprites.size() - 2];
		const CMapSpritePrm g2 = items.mapSprites.back();
		EXPECT_EQ(g2.x, g1.x);
		EXPECT_EQ(g2.y, g1.y + 8);
		EXPECT_NEAR(g1.x, b.x, 16);
		EXPECT_NEAR(g1.y, b.y, 16);
		EndStage();
	}
	EXPECT_GT(nItems, 0);
	EXPECT_LT(nItems, 8);
}

}  // namespace
