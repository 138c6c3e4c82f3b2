#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr uint16_t HEAD_FIRE_V = 240;

class DemoheadTest : public MonsTest {
protected:
	// A head held between walls at cells 7 and 8 of rows 1 and 4: its 15 x
	// 31 box fits at y 32 and 33 only. The hero stands at (x, y).
	void BuildPinned(const char* pLine, int nHeroY, int nHeroX = 40)
	{
		const std::string hero = "@PLAYER POS " + std::to_string(nHeroX) + " " + std::to_string(nHeroY) + " VEC_R";
		Build(hero.c_str(), {pLine}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}, [] {
			Fill(7, 1, 8, 1, CHIP_WALL);
			Fill(7, 4, 8, 4, CHIP_WALL);
		});
		PlatformAudioTakeLog();
	}
	static std::vector<CMapSpritePrm> Fireballs()
	{
		std::vector<CMapSpritePrm> fires;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if ((s.flags & SPR_ADD) && s.v == HEAD_FIRE_V) fires.push_back(s);
		return fires;
	}
	// The frames in which a new fireball leaves, over n frames.
	std::vector<int> FireFrames(int n)
	{
		std::vector<int> frames;
		size_t nFires = Fireballs().size();
		for (int i = 1; i <= n; ++i) {
			Step();
			if (Fireballs().size() > nFires) frames.push_back(i);
			nFires = Fireballs().size();
		}
		return frames;
	}
};

// It moves a pixel every frame, only up and down, turning back at walls.
TEST_F(DemoheadTest, ItPatrolsUpAndDownAPixelAFrameTurningBackAtWalls)
{
	BuildMons({"@MONS DEMOHEAD 200 100"}, [] {
		Fill(12, 4, 13, 4, CHIP_WALL);
		Fill(12, 12, 13, 12, CHIP_WALL);
	});
	int y = Body().y, nTop = y, nBottom = y;
	for (int n = 1; n <= 600; ++n) {
		Step();
		ASSERT_EQ(Body().x, 200) << n;
		ASSERT_LE(std::abs(Body().y - y), 1) << n;
		y = Body().y;
		nTop = std::min(nTop, y);
		nBottom = std::max(nBottom, y);
	}
	// Its box between the walls: below row 4's cells and, 31 high, above row 12's.
	EXPECT_EQ(nTop, 80);
	EXPECT_EQ(nBottom, 192 - 32);
}

// With the hero level with its lower end it stands and on its 30th frame
// spits a fireball sideways: the red head to the right, away from the hero
// on its left, the blue one to the left. While the hero stays level a
// fireball leaves every 62 frames.
TEST_F(DemoheadTest, LevelWithTheHeroItSpitsAFireballSidewaysEvery62Frames)
{
	for (const char* pLine : {"@MONS DEMOHEAD 120 32", "@MONS DEMOHEAD 120 32 BLUE"}) {
		SCOPED_TRACE(pLine);
		BuildPinned(pLine, 64);
		const std::vector<int> frames = FireFrames(200);
		ASSERT_EQ(frames.size(), 3u);
		EXPECT_EQ(frames[1] - frames[0], 62);
		EXPECT_EQ(frames[2] - frames[1], 62);
		const CMapSpritePrm f0 = Fireballs()[0];
		EXPECT_EQ(f0.y, Body().y + 20);  // its hit area on the head's rows 24 to 31
		Steps(10);
		const CMapSpritePrm f1 = Fireballs()[0];
		EXPECT_EQ(f1.y, f0.y);
		EXPECT_EQ(f1.x - f0.x, std::string(pLine).find("BLUE") == std::string::npos ? 5 : -5);
		EndStage();
	}
}

// Level with its upper part only, or with the head off the view, the hero is not seen.
TEST_F(DemoheadTest, ItSeesTheHeroOnlyLevelWithItsLowerEndAndOnTheView)
{
	BuildPinned("@MONS DEMOHEAD 120 32", 50);
	EXPECT_TRUE(FireFrames(200).empty());
	EndStage();
	BuildPinned("@MONS DEMOHEAD 120 32", 64, 480);
	EXPECT_TRUE(FireFrames(200).empty());
}

// The red head, made at (120, 32), walks down a pixel a frame to its first
// look at y 62, on its 31st step, and fires 30 steps later (the first step
// came with the area's building). On every row it sees the hero on (the hero's feet
// 25 to 39 below its top: its lower end's rows against the 8 over the feet)
// the fireball it spits crosses the hero's body, which stands 24 to its
// right, its back to it; on no other row does it fire.
TEST_F(DemoheadTest, EveryFireballItSpitsAtAHeroItSawMeetsTheHerosBody)
{
	constexpr int HEAD_X = 120, HEAD_Y_AT_LOOK = 62;
	constexpr int FIRE_FRAME = 30 + 30, FLIGHT = 40;
	std::vector<int> seen, hurt;
	for (int d = 16; d <= 48; ++d) {
		SCOPED_TRACE(d);
		const std::string hero = "@PLAYER POS " + std::to_string(HEAD_X + 24) + " " +
			std::to_string(HEAD_Y_AT_LOOK + d) + " VEC_R";
		gGAMEDATA.Life = gGAMEDATA.LifeMax;
		Build(hero.c_str(), {"@MONS DEMOHEAD 120 32"}, {});
		const std::vector<int> fires = FireFrames(FIRE_FRAME + 1);
		if (!fires.empty()) {
			EXPECT_EQ(fires, std::vector<int>{FIRE_FRAME});
			EXPECT_EQ(Body().y, HEAD_Y_AT_LOOK);
			seen.push_back(d);
			const int32_t nLife = gGAMEDATA.Life;
			Steps(FLIGHT);
			if (gGAMEDATA.Life < nLife) hurt.push_back(d);
		}
		EndStage();
	}
	std::vector<int> level;
	for (int d = 25; d <= 39; ++d) level.push_back(d);
	EXPECT_EQ(seen, level);
	EXPECT_EQ(hurt, level);
}

// A hurt head is pushed up or down by a quarter of the push-back for five frames, never sideways.
TEST_F(DemoheadTest, AHurtHeadIsPushedOnlyUpOrDown)
{
	BuildMons({"@MONS DEMOHEAD 200 100"});
	Hit(HITKIND_SWORD, -8, 20, 24, 16);  // from below and its left
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int y = Body().y;
	for (int n = 1; n <= 5; ++n) {
		Step();
		EXPECT_EQ(Body().x, 200) << n;
		EXPECT_LT(Body().y, y) << n;
		y = Body().y;
		EXPECT_TRUE(IsFlashing());
	}
	Step();
	EXPECT_FALSE(IsFlashing());
}

}  // namespace
