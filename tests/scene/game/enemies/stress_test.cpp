#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/flyers/batmin.h"
#include "scene/game/enemies/flyers/beamhead.h"
#include "scene/game/enemies/flyers/bigbee.h"
#include "scene/game/enemies/flyers/bigbird.h"
#include "scene/game/enemies/flyers/flyflower.h"
#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/ground/bigspider.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/objects/hazards/invkine.h"
#include "tests/fixtures/monsstress.h"

class FlyerStressTest : public StressTest {
protected:
	// The kinds that die, shooting at the hero among them (the small bats
	// where the screen is: they wait until they come on it).
	static void MakeMortalArmy()
	{
		CContextScope scope(Mons());
		CBigBee::Create(100, 60, "*DEAD");
		CBigBee::Create(220, 160, "*DEAD");
		CMeronBat::Create(60, 160, "*DEAD");
		CBigBird::Create(260, 60, "*DEAD");
		CBatMin::Create(120, 180, "*DEAD", 1);
		CBatMin::Create(150, 160, "*DEAD", 1);
		CFlyflower::Create(80, 100);
		CBigSpider::Create(240, 120);
	}
	// The shooters no hit ends: turrets fixed, sweeping and aimed, a
	// repeating falling slime and the tentacle.
	static void MakeEndlessArmy()
	{
		CContextScope scope(Mons());
		for (int nType : {0, 3, 6, 8, 9}) CBeamHead::Create(nType, 40 + 24.0f * nType, 24);
		CSlimFall::Create(180, 100, SLIMFALL_REPEAT);
		CInvKine::Create(16, 120);
	}
};

// The mortal kinds shoot at the hero for 10,000 frames; then hits everywhere
// (flyers may have left the map) every fourth frame until they died and every
// shot, fragment and drop ended: the pools are as before they came. Between
// them the attacks end every mortal kind: the big bird takes only a burning
// sword, the big bee dies of an arrow.
TEST_F(FlyerStressTest, TheMortalShootersLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	const std::vector<StressPoolState> before = States();
	MakeMortalArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	StrikeUntil(before, {HITKIND_SWORD, HITKIND_ARROW, HITKIND_FIRE | HITKIND_SWORD}, 4000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), 6);
}

// The shooters no hit ends among the mortal ones for as long; the area then
// ends as at an area change, with every shot and effect still flying.
TEST_F(FlyerStressTest, TheEndlessShootersRunAmongTheMortalOnesUntilTheAreaEnds)
{
	BuildStressStage();
	MakeMortalArmy();
	MakeEndlessArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	EXPECT_GT(States()[0].nTasks, 1);
	EndStage();
	EXPECT_EQ(Find("P_AREA"), nullptr);
	EXPECT_EQ(Find("P_MONS"), nullptr);
}
