#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/armed/saikuropusu.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "tests/fixtures/armedtest.h"

namespace {

// The cyclops (bank 3, rows 160 to 223).
class CyclopsTest : public ArmedTest {
protected:
	static CMapSpritePrm Cyclops() { return FirstShowing(3, 160, 224); }
};

// On screen it throws a bomb at every 128th frame of its walk (300 frames)
// and of its stand (181): at 128 and 256 walking, 128 frames into the stand
// that begins at 301, and 128 into the walk after it.
TEST_F(CyclopsTest, OnScreenItThrowsABombEvery128FramesWalkingAndStanding)
{
	BuildWithHero(HERO_AWAY, {});
	Make([] { CSaikuropusu::Create(100, 60, nullptr); });
	std::vector<int> xs;
	const std::vector<int> throws = FramesWhenMore(620, [&] {
		xs.push_back(Cyclops().x);
		return Bombs();
	});
	EXPECT_EQ(throws, (std::vector<int>{128, 256, 301 + 128, 301 + 181 + 128}));
	// Standing from the 301st frame to the 482nd.
	EXPECT_EQ(xs[305], xs[480]);
	EXPECT_TRUE(xs[290] != xs[200] || xs[200] != xs[100]);
}

TEST_F(CyclopsTest, OffScreenItThrowsNone)
{
	BuildWithHero(HERO_AWAY, {});
	Make([] { CSaikuropusu::Create(600, 600, nullptr); });
	EXPECT_TRUE(FramesWhenMore(300, [] { return Bombs(); }).empty());
}

// Its feet are the body's width: a wall on its right stops it at the body's edge.
TEST_F(CyclopsTest, AWallStopsItsWholeBody)
{
	BuildWithHero(HERO_AWAY, {}, [] { Fill(8, 0, 8, 20, CHIP_WALL); Fill(0, 6, 20, 6, CHIP_WALL); });
	Make([] { CSaikuropusu::Create(80, 64, nullptr); });
	for (int n = 0; n < 600; ++n) {
		Step();
		ASSERT_LE(Cyclops().x + 32, 128) << n;
		ASSERT_LE(Cyclops().y + 24, 96) << n;
	}
}

// Hurt while walking, it walks on from the count the knock-back left (11):
// the walk after the knock-back's 6 frames lasts 290.
TEST_F(CyclopsTest, AKnockBackKeepsTheWalksCount)
{
	BuildWithHero(HERO_AWAY, {}, [] {});
	Make([] { CSaikuropusu::Create(200, 120, nullptr); });
	Steps(40);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	std::vector<int> xs;
	for (int n = 1; n <= 300; ++n) {
		Step();
		xs.push_back(Cyclops().x * 1000 + Cyclops().y);
	}
	// Standing from the 296th frame after the blow's answer.
	EXPECT_EQ(xs[295], xs[299]);
	EXPECT_NE(xs[280], xs[294]);
}

// One death in three (a draw at the death) leaves a lit bomb where it stood.
TEST_F(CyclopsTest, SomeOfItsDeathsLeaveABombWhereItStood)
{
	int nLeft = 0;
	for (uint32_t nSeed = 1; nSeed <= 9; ++nSeed) {
		BuildWithHero(HERO_AWAY, {});
		Make([] { CSaikuropusu::Create(200, 120, nullptr); });
		Step();
		SeedRandom(nSeed);
		Hit(HITKIND_ARROW);  // 4 of its 10 hit points a blow
		Steps(6);
		Hit(HITKIND_ARROW);
		Steps(6);
		const size_t nBombs = Bombs();
		const CMapSpritePrm c = Cyclops();
		Hit(HITKIND_ARROW);
		EXPECT_TRUE(Showing(3, 160, 224).empty()) << nSeed;
		if (Bombs() > nBombs) {
			++nLeft;
			const CMapSpritePrm b = LayerOf(Mons(), BOMB_LAYER).mapSprites.back();
			EXPECT_NEAR(b.x, c.x, 1) << nSeed;  // it may have taken a step in the blow's frame
			EXPECT_NEAR(b.y, c.y, 1) << nSeed;
		}
		EndStage();
	}
	EXPECT_GT(nLeft, 0);
	EXPECT_LT(nLeft, 9);
}

}  // namespace
