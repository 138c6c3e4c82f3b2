#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/armed/soldier.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/armedtest.h"

namespace {

// The soldier's body (bank 2, rows 192 to 239, 16 wide) and its weapon (from u 64).
constexpr uint16_t SOLDIER_V0 = 192, SOLDIER_V1 = 240;

class SoldierTest : public ArmedTest {
protected:
	static std::vector<CMapSpritePrm> Parts() { return Showing(2, SOLDIER_V0, SOLDIER_V1); }
	static CMapSpritePrm Soldier()
	{
		for (const CMapSpritePrm& s : Parts())
			if (s.u < 64) return s;
		ADD_FAILURE() << "no soldier";
		return CMapSpritePrm();
	}
	static CMapSpritePrm Weapon()
	{
		for (const CMapSpritePrm& s : Parts())
			if (s.u >= 64) return s;
		ADD_FAILURE() << "no weapon";
		return CMapSpritePrm();
	}
	static void MakeSoldier(int nType, float x, float y)
	{
		Make([=] { CSoldier::Create(nType, x, y, nullptr); });
	}
};

TEST_F(SoldierTest, ItIsDrawnEightAboveItsCornerAndItsAreaRisesWithItAtItsFirstStep)
{
	BuildWithHero(HERO_AWAY, {});
	MakeSoldier(0, 200, 120);
	EXPECT_EQ(Soldier().oy, -8);
	EXPECT_EQ(Weapon().oy, -8);
	EXPECT_TRUE(IsMonsInRect(204, 124, 8, 16));
	Steps(2);  // down a pixel
	EXPECT_EQ(Soldier().y, 121);
	EXPECT_EQ(Weapon().y, 128);  // the shield 8 below the corner, placed before the body moved
	EXPECT_TRUE(IsMonsInRect(204, 117, 8, 1));
	EXPECT_FALSE(IsMonsInRect(204, 133, 8, 1));
}

// In line with the hero (its row 8 to 15 below its corner) it turns to it,
// stands still and does not animate for the 31 frames its bow aims, shoots from 4 right
// of and 14 below its corner, and shoots again 153 frames later.
TEST_F(SoldierTest, AnArcherAimsThirtyOneFramesStandingStill)
{
	BuildWithHero("@PLAYER POS 40 128 VEC_R", {}, [] { Fill(0, 0, 0, 20, CHIP_WALL); });
	MakeSoldier(1, 120, 116);
	Step();
	const CMapSpritePrm s = Soldier();
	EXPECT_EQ(s.u, 32);  // made facing down, it shows its turn to the hero on its left
	std::vector<int> shots;
	for (int n = 1; n <= 31; ++n) {
		gPLAYER.nInvincible = 60;
		Step();
		if (Arrows()) shots.push_back(n);
		if (n == 31) break;  // the arrow is off: the body walks on in the same frame
		ASSERT_EQ(Soldier().x, s.x) << n;
		ASSERT_EQ(Soldier().u, s.u) << n;
	}
	ASSERT_EQ(shots, std::vector<int>{31});
	const CMapSpritePrm a = FirstShowing(1, 16, 32);
	EXPECT_EQ(a.x, 124);
	EXPECT_EQ(a.y, 130);
	EXPECT_EQ(Weapon().x, 112);  // aiming left, the bow 8 before it
	EndStage();

	BuildWithHero("@PLAYER POS 40 128 VEC_R", {}, [] { Fill(0, 0, 0, 20, CHIP_WALL); Fill(6, 5, 8, 5, CHIP_WALL); });
	MakeSoldier(1, 112, 100);  // walled in above: it keeps to its row
	const std::vector<int> more = FramesWhenMore(340, [] { return Arrows(); });
	ASSERT_GE(more.size(), 2u);
	EXPECT_EQ(more[1] - more[0], 153);
}

// No wind-up, no delay: a hero in line on its first frame gets the
// boomerang at once, and the soldier walks on while it flies.
TEST_F(SoldierTest, AThrowerThrowsAtOnceAndWalksOnWhileTheBoomerangFlies)
{
	BuildWithHero("@PLAYER POS 40 128 VEC_R", {});
	MakeSoldier(2, 120, 116);
	Step();
	EXPECT_EQ(Boomerangs(), 1u);
	EXPECT_TRUE(Played(SoundsPlayed(), SE_WHIRL));
	EXPECT_TRUE(Weapon().flags & SPR_HIDE);
	const int x = Soldier().x;
	Steps(10);
	EXPECT_EQ(Soldier().x, x - 5);  // walking left toward the hero
	int nOut = 0;
	for (; Boomerangs() && nOut < 400; ++nOut) {
		gPLAYER.nInvincible = 60;
		Step();
	}
	ASSERT_LT(nOut, 400);
	Step();
	EXPECT_FALSE(Weapon().flags & SPR_HIDE);
}

// Its body costs the hero 2 life.
TEST_F(SoldierTest, ItsBodyHurtsTheHeroTwice)
{
	BuildWithHero("@PLAYER POS 120 120 VEC_D", {});
	const int32_t nLife = gGAMEDATA.Life;
	MakeSoldier(0, 116, 118);
	Steps(30);
	EXPECT_EQ(gGAMEDATA.Life, nLife - 2);
}

}  // namespace
