#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/armed/goburin.h"
#include "scene/game/enemies/armed/goburinking.h"
#include "scene/game/enemies/armed/saikuropusu.h"
#include "scene/game/enemies/armed/skeleton.h"
#include "scene/game/enemies/armed/soldier.h"
#include "tests/fixtures/monsstress.h"

class ArmedStressTest : public StressTest {
protected:
	// The archers and throwers of both kinds round the hero, the king with
	// its homing boomerang and a skeleton, whose skull shoots beams.
	static void MakeShooters()
	{
		CContextScope scope(Mons());
		for (int nType : {ARMED_BOW, ARMED_BOOMERANG}) {
			CGoburin::Create(nType, 60.0f + 40 * nType, 60, "*DEAD", 0);
			CGoburin::Create(nType, 60.0f + 40 * nType, 180, "*DEAD", 0);
			CSoldier::Create(nType, 40, 40.0f + 40 * nType, "*DEAD");
			CSoldier::Create(nType, 280, 40.0f + 40 * nType, "*DEAD");
		}
		CGoburinKing::Create(100, 100, "*DEAD");
		CSkeletonBody::Create(220, 160, "*DEAD");
	}
	// Bombers among the blasts, which do nothing to them: goblins and the cyclops.
	static void MakeBombers()
	{
		CContextScope scope(Mons());
		CGoburin::Create(ARMED_BOMB, 80, 60, "*DEAD", 0);
		CGoburin::Create(ARMED_BOMB, 240, 180, "*DEAD", 0);
		CGoburin::Create(ARMED_BOMB, 120, 200, "*DEAD", 1);
		CSaikuropusu::Create(200, 60, "*DEAD");
		CSaikuropusu::Create(60, 160, "*DEAD");
	}
	// For the frames, then blows of every kind everywhere every fourth frame
	// until every one of them, their shots and bombs, the skull and what
	// they left had gone: the pools are as before they came.
	void ExpectArmyGoesWithoutTrace(void (*pMake)(), int nLabels)
	{
		BuildStressStage();
		const std::vector<StressPoolState> before = States();
		pMake();
		StressSteps(STRESS_FRAMES);
		ASSERT_TRUE(IsPlaced());
		EXPECT_EQ(ScrGetWvar(0), 0);  // all alive until the blows
		gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
		StrikeUntil(before, {HITKIND_SWORD, HITKIND_EXPLOSION, HITKIND_ARROW, HITKIND_BOOMERANG}, 6000);
		ExpectPoolsAsBefore(before);
		EXPECT_EQ(ScrGetWvar(0), nLabels);  // the skeleton's is its skull's
	}
};

TEST_F(ArmedStressTest, TheArchersAndThrowersLeaveNoPoolGrownOnceTheyDied)
{
	ExpectArmyGoesWithoutTrace(&MakeShooters, 10);
}

TEST_F(ArmedStressTest, TheBombersLeaveNoPoolGrownOnceTheyDied)
{
	ExpectArmyGoesWithoutTrace(&MakeBombers, 5);
}
