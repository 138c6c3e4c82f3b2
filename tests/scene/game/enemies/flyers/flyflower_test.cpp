#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scene/soundslot.h"
#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int FLOWER_X = 200, FLOWER_Y = 120;
constexpr int FLOWER_BODY_LAYER = 5;
constexpr int FLOWER_ITEM_LAYER = 7;
constexpr int FLOWER_FRAGMENT_LAYER = 8;
constexpr int FLOWER_MEAT_V = 72;
constexpr uint16_t FLOWER_CELL_U[] = {32, 48};
constexpr int FLOWER_RISE_FRAMES = 161;  // 0.2 a frame past 32
constexpr int FLOWER_FLIGHT_FRAMES = 480;

enum FlowerStart { RESTING, RISING, FLYING };

class FlyflowerTest : public MonsTest {
protected:
	static CMapSpritePrm Flower() { return SpriteOf(Mons(), FLOWER_BODY_LAYER); }
	static size_t Flowers() { return LayerOf(Mons(), FLOWER_BODY_LAYER).mapSprites.size(); }
	static bool TouchesTheHero() { return IsMonsInRect(0, 0, 1000, 1000); }
	void BuildSeeded(uint32_t nSeed)
	{
		SeedRandom(nSeed);
		BuildMons({"@MONS FLYFLOWER 200 120"});
	}
	// An attack on the flower's body for one frame, and the frame it answers in.
	void HitFlower(uint32_t nKind)
	{
		const CMapSpritePrm b = Flower();
		{
			TestArea cAttack(b.x, b.y, 16, 16, HITGROUP_ATTACK, nKind);
			Step();
		}
		Step();
	}
	// How the flower of the seed starts, seen from outside.
	FlowerStart StartOf(uint32_t nSeed)
	{
		BuildSeeded(nSeed);
		const int y = Flower().y;
		Steps(10);
		const FlowerStart e = Flower().y < FLOWER_Y - 16 ? FLYING : Flower().y < y ? RISING : RESTING;
		EndStage();
		return e;
	}
	// A flower that starts so.
	void BuildStarting(FlowerStart e)
	{
		for (uint32_t nSeed = 0; nSeed < 100; ++nSeed)
			if (StartOf(nSeed) == e) {
				BuildSeeded(nSeed);
				return;
			}
		FAIL() << "no seed starts the flower so";
	}
};

TEST_F(FlyflowerTest, AFlowerStartsRestingRisingOrFlyingAtRandomInLayerFiveOverItsShadow)
{
	int nStarts[3] = {};
	for (uint32_t nSeed = 0; nSeed < 30; ++nSeed) ++nStarts[StartOf(nSeed)];
	EXPECT_GT(nStarts[RESTING], 0);
	EXPECT_GT(nStarts[RISING], 0);
	EXPECT_GT(nStarts[FLYING], 0);
	BuildStarting(RESTING);
	EXPECT_EQ(Bodies(), 0u);  // not in the enemies' layer 8
	EXPECT_EQ(Flower().x, FLOWER_X);
	EXPECT_EQ(Flower().y, FLOWER_Y);
	EXPECT_EQ(Shadow().x, FLOWER_X);
	EXPECT_EQ(Shadow().y, FLOWER_Y + 10);
}

TEST_F(FlyflowerTest, ItRests180FramesThenRisesAFifthOfAPixelAFrameFlappingEveryTwo)
{
	BuildStarting(RESTING);
	int nRest = 0;
	for (; Flower().y == FLOWER_Y && nRest < 200; ++nRest) {
		ASSERT_EQ(Flower().u, FLOWER_CELL_U[0]);
		Step();
	}
	EXPECT_GT(nRest, 150);  // the rest of 180, less the frames of the build
	// The first frame of the rise showing a move: the height is past 1.
	float h = 0;
	int n = 0;
	for (; (int)(FLOWER_Y - h) != Flower().y && n < 10; ++n) h += 0.2f;
	for (; n < FLOWER_RISE_FRAMES; ++n) {
		SCOPED_TRACE(n);
		ASSERT_EQ(Flower().y, (int)(FLOWER_Y - std::min(h, 32.0f)));
		ASSERT_EQ(Flower().u, FLOWER_CELL_U[n / 2 % 2]);
		ASSERT_EQ(Shadow().y, FLOWER_Y + 10);
		ASSERT_TRUE(TouchesTheHero());
		Step();
		h += 0.2f;
	}
	EXPECT_LE(Flower().y, FLOWER_Y - 32 + 8);  // flying, swaying round the top
}

TEST_F(FlyflowerTest, AnyHitKillsItOnTheGroundIntoFleshWithoutADrop)
{
	for (FlowerStart e : {RESTING, RISING}) {
		SCOPED_TRACE(e);
		BuildStarting(e);
		HitFlower(HITKIND_BOOMERANG);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
		EXPECT_EQ(Flowers(), 0u);
		EXPECT_TRUE(LayerOf(Mons(), FLOWER_ITEM_LAYER).mapSprites.empty());
		const CLayerRecords r = LayerOf(Effect(), FLOWER_FRAGMENT_LAYER);
		ASSERT_EQ(r.mapSprites.size(), 4u);
		for (const CMapSpritePrm& f : r.mapSprites) EXPECT_EQ(f.v, FLOWER_MEAT_V);
		EndStage();
	}
}

TEST_F(FlyflowerTest, InTheAirItIgnoresTheSwordAndDiesOnlyOfAJumpingHero)
{
	BuildStarting(FLYING);
	for (uint32_t nKind : {HITKIND_SWORD, HITKIND_ARROW, HITKIND_EXPLOSION, HITKIND_BOOMERANG}) {
		HitFlower(nKind);
		EXPECT_EQ(Flowers(), 1u) << nKind;
	}
	EXPECT_TRUE(SoundsPlayed().empty());
	HitFlower(HITKIND_AIRBORNE);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(Flowers(), 0u);
}

TEST_F(FlyflowerTest, InFlightItDriftsAPixelEveryFourthFrameAndAFlowerMadeFlyingTouchesTheHeroOnlyOnceItSinksBelowEight)
{
	BuildStarting(FLYING);
	int nMoves = 0, nFrames = 0;
	CMapSpritePrm b = Flower();
	// The height less the sway, from the body's lift over the shadow.
	for (; Shadow().y - 10 - Flower().y > 8 && nFrames < 1000; ++nFrames) {
		ASSERT_FALSE(TouchesTheHero()) << nFrames;
		Step();
		const CMapSpritePrm a = Flower();
		if (a.x != b.x || a.y != b.y) ++nMoves;
		EXPECT_LE(std::abs(a.x - b.x), 1);
		b = a;
	}
	// 480 frames of flight, a move in every fourth, then 120 sinking a fifth of a pixel each.
	EXPECT_GT(nFrames, FLOWER_FLIGHT_FRAMES);
	EXPECT_LE(nMoves, FLOWER_FLIGHT_FRAMES / 4 + 121);
	Steps(2);
	EXPECT_TRUE(TouchesTheHero());
}

// The lobbed stones' sprites.
size_t FlowerStones(CProcess* pMons)
{
	CLayerRecords r;
	pMons->cSpriteMgr.DrawLayer(&r, MONS_BODY_LAYER);
	size_t n = 0;
	for (const CMapSpritePrm& s : r.mapSprites) n += s.u == 88 && s.v == 64;
	return n;
}

TEST_F(FlyflowerTest, OnScreenAFlyingFlowerLobsAStoneFromItsHeightEvery32Frames)
{
	BuildStarting(FLYING);
	EXPECT_EQ(FlowerStones(Mons()), 0u);  // off the view at (200, 120)
	EndStage();
	for (uint32_t nSeed = 0;; ++nSeed) {
		ASSERT_LT(nSeed, 100u);
		SeedRandom(nSeed);
		BuildMons({"@MONS FLYFLOWER 100 80"});
		if (Shadow().y - 10 - Flower().y > 16) break;
		EndStage();
	}
	std::vector<int> lobs;
	for (int i = 0; i < 100; ++i) {
		const size_t n = FlowerStones(Mons());
		const CMapSpritePrm s = Shadow();
		Step();
		if (FlowerStones(Mons()) > n) {
			lobs.push_back(i);
			CLayerRecords r;
			Mons()->cSpriteMgr.DrawLayer(&r, MONS_BODY_LAYER);
			EXPECT_EQ(r.mapSprites.back().y, s.y - 10 - 32);  // from the height over the ground point
		}
	}
	ASSERT_GE(lobs.size(), 2u);
	EXPECT_EQ(lobs[1] - lobs[0], 32);
}

}  // namespace
