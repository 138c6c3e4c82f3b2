#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/game/enemies/armed/goburin.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/armedtest.h"

namespace {

// The goblin's body (bank 2, rows 48 to 79) and its weapon (rows 192 to 239).
constexpr uint16_t GOBLIN_V0 = 48, GOBLIN_V1 = 80;
constexpr uint16_t WEAPON_V0 = 192, WEAPON_V1 = 240;

class GoblinTest : public ArmedTest {
protected:
	static CMapSpritePrm Goblin() { return FirstShowing(2, GOBLIN_V0, GOBLIN_V1); }
	static CMapSpritePrm Weapon() { return FirstShowing(2, WEAPON_V0, WEAPON_V1); }
	static size_t Goblins() { return Showing(2, GOBLIN_V0, GOBLIN_V1).size(); }
	static void MakeGoblin(int nType, float x, float y, const char* pLabel = nullptr, int nFlags = 0)
	{
		Make([=] { CGoburin::Create(nType, x, y, pLabel, nFlags); });
	}
};

TEST_F(GoblinTest, ItWalksAPixelEveryOtherFrameWithItsShieldBeforeIt)
{
	BuildWithHero(HERO_AWAY, {});
	MakeGoblin(0, 200, 120);
	std::vector<int> xs;
	int x = 200;
	for (int n = 1; n <= 40; ++n) {
		Step();
		xs.push_back(Goblin().x);
		// Facing the hero on its left: the shield 2 left of it and 2 lower,
		// placed by the weapon's task, which steps before the body's.
		EXPECT_EQ(Weapon().x, x - 2) << n;
		EXPECT_EQ(Weapon().y, Goblin().y + 2) << n;
		EXPECT_EQ(Weapon().u, 64) << n;
		x = Goblin().x;
	}
	for (int n = 1; n <= 40; ++n) EXPECT_EQ(xs[n - 1], 200 - n / 2) << n;
	EXPECT_EQ(Goblin().u, 240);  // walking left, the second frame from count 8 to 15 and so on
	EXPECT_EQ(Goblin().y, 120);
}

TEST_F(GoblinTest, AStandingGoblinStaysTurnedToTheHeroUntilItsFirstKnockBack)
{
	BuildWithHero(HERO_AWAY, {"@MONS GOBURIN 0 200 120 NULL BIT(0)"});
	Steps(200);
	EXPECT_EQ(Goblin().x, 200);
	EXPECT_EQ(Goblin().y, 120);
	EXPECT_GE(Goblin().u, 224);  // facing left
	StrikeFrom(HITKIND_SWORD, DIRVEC_R);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	Steps(5);
	const int x = Goblin().x;
	Steps(20);
	EXPECT_LT(Goblin().x, x);  // walking now
}

TEST_F(GoblinTest, ItsWeaponIsDrawnBehindItOnlyWhileItFacesUp)
{
	// The hero above it: made facing up, it shows its back over the bow.
	BuildWithHero("@PLAYER POS 120 24 VEC_D", {});
	MakeGoblin(1, 120, 100, nullptr, 0x1);
	Step();
	EXPECT_EQ(Goblin().u, 192);
	EXPECT_EQ(Goblin().v, 64);
	EXPECT_LT(OrderOf(2, WEAPON_V0, WEAPON_V1), OrderOf(2, GOBLIN_V0, GOBLIN_V1));
	EndStage();
	BuildWithHero("@PLAYER POS 120 200 VEC_D", {});
	MakeGoblin(1, 120, 100, nullptr, 0x1);
	Step();
	EXPECT_GT(OrderOf(2, WEAPON_V0, WEAPON_V1), OrderOf(2, GOBLIN_V0, GOBLIN_V1));
	EndStage();

	// Made facing left, an archer that sees the hero's point in its column
	// above turns up to aim, its bow behind it.
	BuildWithHero("@PLAYER POS 40 104 VEC_R", {}, [] { Fill(0, 0, 0, 20, CHIP_WALL); });
	MakeGoblin(1, 120, 160, nullptr, 0x1);
	Step();
	EXPECT_EQ(Goblin().v, 48);  // facing left
	EXPECT_GT(OrderOf(2, WEAPON_V0, WEAPON_V1), OrderOf(2, GOBLIN_V0, GOBLIN_V1));
	for (int n = 0; n < 3; ++n) {
		gAPPWORK.PlayerX = 132;
		gAPPWORK.PlayerY = 120;
		Step();
	}
	EXPECT_EQ(Goblin().v, 64);  // facing up
	EXPECT_LT(Goblin().u, 224);
	EXPECT_LT(OrderOf(2, WEAPON_V0, WEAPON_V1), OrderOf(2, GOBLIN_V0, GOBLIN_V1));
}

// In the hero's row on screen it turns to it, holds still aiming 60 frames,
// shoots on the 61st from 4 right of and 12 below its corner, rests 121 and
// watches again: an arrow every 183 frames while the hero stays in line.
TEST_F(GoblinTest, AnArcherInLineAimsSixtyFramesShootsAndRests)
{
	BuildWithHero("@PLAYER POS 40 128 VEC_R", {}, [] { Fill(0, 0, 0, 20, CHIP_WALL); });
	MakeGoblin(1, 120, 124, nullptr, 0x1);
	Step();
	EXPECT_EQ(Weapon().u, 96);  // the bow turned left
	const std::vector<int> shots = FramesWhenMore(400, [] { return Arrows(); });
	ASSERT_EQ(shots.size(), 2u);
	EXPECT_EQ(shots[0], 61);  // the 61st frame of the aim, which began in the first
	EXPECT_EQ(shots[1] - shots[0], 183);
	EndStage();

	BuildWithHero("@PLAYER POS 40 128 VEC_R", {});
	MakeGoblin(1, 120, 124);
	Steps(61);
	EXPECT_EQ(Goblin().x, 120);  // held still while it aims
	EXPECT_EQ(Arrows(), 0u);
	Step();
	ASSERT_EQ(Arrows(), 1u);
	const CMapSpritePrm a = FirstShowing(1, 16, 32);
	EXPECT_EQ(a.x, 124);
	EXPECT_EQ(a.y, 136);
	Step();
	EXPECT_EQ(Weapon().u, 160);  // resting, the string slack
	EXPECT_TRUE(Played(SoundsPlayed(), SE_DING));
}

TEST_F(GoblinTest, AStunnedArcherShootsOnScheduleAndRestsOnlyOnceTheStunIsOver)
{
	BuildWithHero("@PLAYER POS 40 128 VEC_R", {}, [] { Fill(0, 0, 0, 20, CHIP_WALL); });
	MakeGoblin(1, 120, 124);
	Steps(10);
	Hit(HITKIND_BOOMERANG);  // stunned 151 frames from the 12th
	const std::vector<int> shots = FramesWhenMore(260, [] { return Arrows(); });
	ASSERT_EQ(shots.size(), 1u);
	EXPECT_EQ(shots[0], 50);  // the 61st frame of the aim all the same
	// Its rest counts from the stun's end: no arrow 183 frames after the first.
}

// The wind-up holds it 61 frames: once 30 frames have gone, a hero in line
// starts it, else every 64th frame does. The boomerang flies, comes back to
// it, and when it is caught the goblin shows it again and walks on.
TEST_F(GoblinTest, AThrowerWindsUpThrowsAndWalksOnOnceItCatchesTheBoomerang)
{
	BuildWithHero("@PLAYER POS 112 40 VEC_R", {});
	MakeGoblin(2, 100, 100);
	std::vector<int> throws = FramesWhenMore(200, [] { return Boomerangs(); });
	ASSERT_FALSE(throws.empty());
	EXPECT_EQ(throws[0], 31 + 61);  // in line in its column from the 31st frame
	EndStage();

	BuildWithHero(HERO_AWAY, {});
	MakeGoblin(2, 100, 100);
	throws = FramesWhenMore(125, [] { return Boomerangs(); });
	ASSERT_EQ(throws, std::vector<int>{125});  // wound up at the 64th
	const int x = Goblin().x, y = Goblin().y;
	EXPECT_TRUE(LayerOf(Mons(), MONS_BODY_LAYER).mapSprites.size() == 1u ||
		(Weapon().flags & SPR_HIDE));  // thrown, it holds none
	int nOut = 0;
	for (; Boomerangs() && nOut < 300; ++nOut) Step();
	ASSERT_LT(nOut, 300);
	EXPECT_GT(nOut, 60);  // out 60 frames, then back
	EXPECT_EQ(Goblin().x, x);  // it stood waiting
	EXPECT_EQ(Goblin().y, y);
	Step();
	EXPECT_FALSE(Weapon().flags & SPR_HIDE);
	Steps(4);
	EXPECT_TRUE(Goblin().x != x || Goblin().y != y);
}

// The boomerang of a thrower that dies while it flies reads nothing of the
// thrower's any more and ends in its next frame.
TEST_F(GoblinTest, ABoomerangWhoseThrowerDiesEndsInItsNextFrame)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildWithHero(HERO_AWAY, {});
	const int32_t nTasks = Mons()->cTaskPool.GetLiveCount();
	MakeGoblin(2, 100, 100);
	Steps(130);
	ASSERT_EQ(Boomerangs(), 1u);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Goblins(), 0u);
	Step();
	EXPECT_EQ(Boomerangs(), 0u);
	// Its two tasks and the boomerang's are gone; what is left is the drop.
	EXPECT_LE(Mons()->cTaskPool.GetLiveCount(), nTasks + 1);
	gGAMEDATA.Item = 0;
}

TEST_F(GoblinTest, ABomberThrowsEveryThirdOfItsRoundsAndDiesInFourBlasts)
{
	BuildWithHero(HERO_AWAY, {});
	MakeGoblin(3, 100, 100, nullptr, 0x1);
	const std::vector<int> throws = FramesWhenMore(400, [] { return Bombs(); });
	ASSERT_EQ(throws.size(), 2u);
	EXPECT_EQ(throws[0], 128);
	EXPECT_EQ(throws[1] - throws[0], 121 + 128);
	EndStage();

	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildWithHero(HERO_AWAY, {});
	MakeGoblin(3, 200, 120, nullptr, 0x1);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Goblins(), 0u);
	const std::vector<CMapSpritePrm> blasts = LayerOf(Effect(), 0).mapSprites;
	EXPECT_EQ(std::count_if(blasts.begin(), blasts.end(), [](const CMapSpritePrm& s) { return s.w == 32; }), 4);
	gGAMEDATA.Item = 0;
}

// A full pool of sprites leaves a goblin without its weapon: it gives its
// body back, and its block and task go.
TEST_F(GoblinTest, ACreatorThatFindsThePoolsFullLeavesNothingBehind)
{
	BuildWithHero(HERO_AWAY, {});
	CProcess* pMons = Mons();
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	uint32_t nUsed = 0, nFree = 0;
	pMons->cMcb.GetUsage(&nUsed, &nFree);
	for (int i = 0; i < 120; ++i) MakeGoblin(0, 200, 120);
	Step();
	const size_t nGoblins = Goblins();
	EXPECT_LT(nGoblins, 120u);
	EXPECT_EQ(Showing(2, WEAPON_V0, WEAPON_V1).size(), nGoblins);
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks + 2 * (int32_t)nGoblins);
	EndStage();

	BuildWithHero(HERO_AWAY, {});
	pMons = Mons();
	const int32_t nBefore = pMons->cTaskPool.GetLiveCount();
	FillPool(pMons);
	MakeGoblin(0, 200, 120);
	GiveBack(pMons);
	Step();
	EXPECT_EQ(Goblins(), 0u);
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nBefore);
}

}  // namespace
