#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/ground/blackman.h"
#include "scene/game/enemies/ground/maimai.h"
#include "scene/game/enemies/ground/octopus.h"
#include "scene/game/enemies/ground/yadokari.h"
#include "scene/game/enemies/water/ironfish.h"
#include "scene/game/enemies/water/waterhisomo.h"
#include "tests/fixtures/monsstress.h"

class ShoreKindsStressTest : public StressTest {
protected:
	// A field of cells 1 to 28, rows 1 to 18, walled round, with a pond of
	// cells 3 to 9, rows 3 to 6, left of and above the hero at (160, 120).
	void BuildShoreStage()
	{
		Build("@PLAYER POS 160 120 VEC_D", {}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}, [] {
			Fill(0, 0, 29, 0, CHIP_WALL);
			Fill(0, 19, 29, 19, CHIP_WALL);
			Fill(0, 0, 0, 19, CHIP_WALL);
			Fill(29, 0, 29, 19, CHIP_WALL);
			Fill(3, 3, 9, 6, CHIP_WATER);
		});
	}
	// The shooters that die: snails and octopuses spit stones, crabs, water
	// lurkers and iron fish fire beams.
	static void MakeMortalArmy()
	{
		CContextScope scope(Mons());
		CMaimai::Create(240, 160, "*DEAD");
		CMaimai::Create(120, 200, "*DEAD");
		COctopus::Create(200, 80, "*DEAD");
		COctopus::Create(280, 240, "*DEAD");
		CYadokari::Create(360, 120, "*DEAD");
		CYadokari::Create(80, 200, "*DEAD");
		CWaterHisomo::Create(80, 64, "*DEAD");
		CWaterHisomo::Create(128, 64, "*DEAD");
		CIronFish::Create(64, 80, "*DEAD");
		CIronFish::Create(112, 80, "*DEAD");
	}
	static constexpr int MORTAL_ARMY = 10;
	// Chasers that nothing ends, one in each corner.
	static void MakeChasers()
	{
		CContextScope scope(Mons());
		CBlackman::Create(20, 20, nullptr);
		CBlackman::Create(430, 280, nullptr);
	}
};

// The mortal shooters shoot at the hero for 10,000 frames; then hits
// everywhere every fourth frame until they died and every shot, fragment,
// splash and drop ended: the pools are as before they came. Explosions end
// the shelled ones, arrows the fish, anything the octopuses and lurkers.
TEST_F(ShoreKindsStressTest, TheShootersLeaveNoPoolGrownOnceTheyDied)
{
	BuildShoreStage();
	const std::vector<StressPoolState> before = States();
	MakeMortalArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	StrikeUntil(before, {HITKIND_EXPLOSION, HITKIND_ARROW, HITKIND_SWORD}, 6000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), MORTAL_ARMY);
}

// The chasers plan and walk among the shooters for as long; the area then
// ends as at an area change, and with it every block of theirs: the pool
// the area came from is as before it.
TEST_F(ShoreKindsStressTest, TheChasersPlanAmongTheShootersAndGoWithTheirArea)
{
	const uint32_t nFreeBefore = FreeBytes(GosGetGlobal());
	BuildShoreStage();
	MakeMortalArmy();
	MakeChasers();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	EXPECT_GT(Plans().size(), 10u);
	EndStage();
	EXPECT_EQ(Find("P_MONS"), nullptr);
	EXPECT_EQ(FreeBytes(GosGetGlobal()), nFreeBefore);
}
