#include <gtest/gtest.h>

#include <algorithm>

#include "scene/game/enemies/flyers/bigbird.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int BIRD_HURT_STEPS = 11;

class BigBirdTest : public MonsTest {
protected:
	// The beams made in the frame stepped.
	std::vector<CMapSpritePrm> StepShots()
	{
		const size_t n = Shots().size();
		Step();
		const std::vector<CMapSpritePrm> shots = Shots();
		return std::vector<CMapSpritePrm>(shots.begin() + (long)std::min(n, shots.size()), shots.end());
	}
	// Steps until the body's x changes; the frames stepped.
	int StepsUntilXMoves()
	{
		int n = 0;
		for (const int x = Body().x; n < 1000 && Body().x == x; ++n) Step();
		return n;
	}
};

// Below the hero's row it patrols: a pixel every other frame, down first,
// turning at walls, facing the hero's side, with a spread of three beams at
// its 30th frame. It casts no shadow.
TEST_F(BigBirdTest, ItPatrolsUpAndDownOnOddFramesFacingTheHeroAndFiresASpreadAtFrame30)
{
	BuildMons({"@MONS BIGBIRD 200 100"}, [] { Fill(12, 10, 13, 10, CHIP_WALL); });  // a floor 60 px below its corner
	EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
	int nSpreads = 0, nLowest = 0;
	bool bMovedBefore = false;
	for (int n = 0; n < 100; ++n) {
		SCOPED_TRACE(n);
		const CMapSpritePrm b = Body();
		const std::vector<CMapSpritePrm> shots = StepShots();
		ASSERT_EQ(Body().x, 200);
		ASSERT_EQ(Body().u % 64, Body().u);  // facing left, toward the hero at (40, 40)
		const bool bMoved = Body().y != b.y;
		ASSERT_FALSE(bMoved && bMovedBefore);
		nLowest = std::max(nLowest, (int)Body().y);
		if (!shots.empty()) {
			++nSpreads;
			EXPECT_EQ(b.y, 115);  // 15 moves down, at its 30th frame
			EXPECT_FALSE(bMoved);
			ASSERT_EQ(shots.size(), 3u);
			for (const CMapSpritePrm& s : shots) {
				EXPECT_EQ(s.x, b.x - 2);
				EXPECT_EQ(s.y, b.y + 2);
			}
		}
		if (n > 0 && nSpreads == 1 && Shots().size() == 3) {
			const std::vector<CMapSpritePrm> flying = Shots();
			if (flying[1].x < 198) {  // flying left: up, level and down
				EXPECT_LT(flying[0].y, flying[1].y);
				EXPECT_EQ(flying[1].y, 117);
				EXPECT_LT(flying[1].y, flying[2].y);
			}
		}
		bMovedBefore = bMoved;
	}
	EXPECT_EQ(nSpreads, 1);
	EXPECT_EQ(nLowest, 128);  // its 15 x 31 box stopped above the floor
	EXPECT_LT(Body().y, 128);  // and it turned up
}

TEST_F(BigBirdTest, LevelWithTheHeroItChargesTowardItsSideUpTo120PixelsAndFliesBack)
{
	constexpr int REACH = 120;
	const struct {
		const char* pLine;
		int nStartX;
		int nToward;  // the hero's side: -1 left, 1 right
	} CASES[] = {
		{"@MONS BIGBIRD 300 12", 300, -1},
		{"@MONS BIGBIRD 10 12", 10, 1},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pLine);
		BuildMons({c.pLine});
		const int nPatrol = StepsUntilXMoves();  // the look along its row at the 32nd frame
		EXPECT_EQ(Body().x, c.nStartX + c.nToward);
		EXPECT_LT(nPatrol, 33);
		EXPECT_EQ(Body().u, c.nToward < 0 ? 0 : 64);  // the beat of the frame it looked in: the first wing frame
		const int nReach = c.nStartX + c.nToward * REACH;
		int x = Body().x;
		while (c.nToward < 0 ? x >= nReach : x <= nReach) {
			Step();
			ASSERT_EQ(Body().x, x + c.nToward);
			x = Body().x;
		}
		Step();
		EXPECT_EQ(Body().x, nReach);  // held at the charge's reach
		for (x = nReach; x != c.nStartX - c.nToward; x -= c.nToward) {
			Step();
			ASSERT_EQ(Body().x, x - c.nToward);
		}
		Step();
		EXPECT_EQ(Body().x, c.nStartX);  // back at its start column, patrolling
		Steps(10);
		EXPECT_EQ(Body().x, c.nStartX);
		EndStage();
	}
}

// It turns to the hero's side before it looks: the hero crossing to its
// right in that very frame has it charge right.
TEST_F(BigBirdTest, ItChargesTowardTheSideTheHeroIsOnInTheFrameItLooks)
{
	BuildMons({"@MONS BIGBIRD 300 12"});
	Steps(30);  // the frames before the one it looks in, its first made as it was built
	EXPECT_EQ(Body().u, 32);  // facing the hero on its left
	gAPPWORK.PlayerX = 400;
	Step();
	EXPECT_EQ(Body().x, 300);
	Step();
	EXPECT_EQ(Body().x, 301);
}

TEST_F(BigBirdTest, AChargeIntoAWallStopsAtOnceAndFliesBack)
{
	BuildMons({"@MONS BIGBIRD 300 12"}, [] { Fill(16, 0, 16, 5, CHIP_WALL); });
	StepsUntilXMoves();
	while (Body().x > 272) Step();
	Step();
	EXPECT_EQ(Body().x, 272);  // its box would touch the wall at 271
	Step();
	EXPECT_EQ(Body().x, 273);
}

// Only fire hurts, and only a new contact: a lasting one hurts once.
TEST_F(BigBirdTest, AFireContactFlashesItTenFramesThenItFiresAndFliesBackAndOtherBlowsClink)
{
	BuildMons({"@MONS BIGBIRD 200 120"});
	const CMapSpritePrm b = Body();
	{
		TestArea cSword(b.x, b.y, 32, 32, HITGROUP_ATTACK, HITKIND_SWORD | HITKIND_ARROW);
		Steps(20);
	}
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
	EXPECT_FALSE(IsFlashing());
	Steps(2);
	{
		TestArea cFire(Body().x, Body().y, 32, 32, HITGROUP_ATTACK, HITKIND_FIRE);
		Steps(2);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
		const CMapSpritePrm h = Body();
		for (int i = 1; i < BIRD_HURT_STEPS; ++i) {
			ASSERT_TRUE(StepShots().empty());
			ASSERT_TRUE(IsFlashing());
			ASSERT_EQ(Body().x, h.x);  // it hangs
			ASSERT_EQ(Body().y, h.y);
		}
		EXPECT_EQ(StepShots().size(), 3u);
		EXPECT_FALSE(IsFlashing());
		Steps(20);
		EXPECT_TRUE(SoundsPlayed().empty());
	}
	Steps(2);
	Hit(HITKIND_FIRE);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
}

// A burn in the frame of a sword's first touch does the burn's damage, 1 of
// its 10 points: the sword only clinks, whatever its level.
TEST_F(BigBirdTest, ABurnInTheFrameOfASwordsTouchDoesTheBurnsDamage)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildMons({"@MONS BIGBIRD 200 120"});
	int nBurns = 0;
	while (nBurns < 20 && IsEnemy()) {
		const CMapSpritePrm b = Body();
		{
			TestArea cFire(b.x, b.y, 32, 32, HITGROUP_ATTACK, HITKIND_FIRE);
			TestArea cSword(b.x, b.y, 32, 32, HITGROUP_ATTACK, HITKIND_SWORD);
			Step();
		}
		++nBurns;
		Steps(BIRD_HURT_STEPS + 2);
	}
	EXPECT_EQ(nBurns, 10);
}

}  // namespace
