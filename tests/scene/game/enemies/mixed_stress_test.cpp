#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/armed/goburin.h"
#include "scene/game/enemies/armed/saikuropusu.h"
#include "scene/game/enemies/armed/soldier.h"
#include "scene/game/enemies/bosses/crab.h"
#include "scene/game/enemies/bosses/dinosaur.h"
#include "scene/game/enemies/bosses/ryuu.h"
#include "scene/game/enemies/casters/wizard.h"
#include "scene/game/enemies/demons/demomask.h"
#include "scene/game/enemies/flyers/bigbee.h"
#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/ground/mushroom.h"
#include "scene/game/enemies/ground/slimking.h"
#include "scene/game/enemies/ground/yadokari.h"
#include "tests/fixtures/monsstress.h"

// The heaviest shooters of every family together round the hero: their
// beams, fireballs, stones, arrows, bombs, flames and rained slimes share
// the pools.
class MixedStressTest : public StressTest {
protected:
	static void MakeMixedArmy()
	{
		CContextScope scope(Mons());
		CBigBee::Create(100, 60, "*DEAD");
		CMeronBat::Create(60, 160, "*DEAD");
		CYadokari::Create(360, 120, "*DEAD");
		CYadokari::Create(80, 200, "*DEAD");
		CSoldier::Create(ARMED_BOW, 40, 80, "*DEAD");
		CGoburin::Create(ARMED_BOMB, 240, 180, "*DEAD", 0);
		CSaikuropusu::Create(200, 60, "*DEAD");
		CWizard::Create(200, 150, "*DEAD");
		CDemoMask::Create(260, 40, "*DEAD");
		CMushroom::Create(80, 120, "*DEAD");
		CSlimKing::Create(60, 40, "*DEAD");
		CCrab::Create(200, 180, "*DEAD");
		CDinosaur::Create(300, 200, "*DEAD");
		CRyuu::Create(160, 100, "*DEAD", 0);
	}
};

// 10,000 frames among them, then blows of every kind everywhere until all
// died and all they left went: the pools are as before they came.
TEST_F(MixedStressTest, TheHeaviestShootersOfEveryFamilyLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	const std::vector<StressPoolState> before = States();
	MakeMixedArmy();
	const int32_t nArmy = States()[0].nTasks - before[0].nTasks;
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	EXPECT_GE(States()[0].nTasks - before[0].nTasks, nArmy);  // most alive (bombs kill some), and shooting
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	StrikeUntil(before, {HITKIND_SWORD, HITKIND_EXPLOSION, HITKIND_ARROW, HITKIND_FIRE, HITKIND_ARROW | HITKIND_FIRE}, 8000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), 14);  // every label ran once
}
