#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/bosses/bigant.h"
#include "scene/game/enemies/bosses/crab.h"
#include "scene/game/enemies/bosses/godeye.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monsstress.h"

class BossStressTest : public StressTest {
protected:
	// Two crabs firing at the hero, ants of every variant and two ants out of
	// ant holes, in the hero's process as a lift makes them: ten labels.
	void MakeMortalArmy()
	{
		{
			CContextScope scope(Mons());
			CCrab::Create(80, 40, "*DEAD");
			CCrab::Create(200, 180, "*DEAD");
			for (int nFlags : {0, BIGANT_HARD, BIGANT_SMALL, BIGANT_HARD | BIGANT_SMALL, BIGANT_BIG,
					 BIGANT_HARD | BIGANT_BIG})
				CBigAnt::Create(40.0f + 40 * nFlags, 120, "*DEAD", nFlags);
		}
		CContextScope scope(Find("P_PLAYER"));
		CBigAnt::Create(240, 60, "*DEAD", BIGANT_SMALL);
		CBigAnt::Create(120, 200, "*DEAD", BIGANT_HARD);
	}
	static void MakeGuardians()
	{
		CContextScope scope(Mons());
		CGodEye::Create(120, 80);
		CGodEye::Create(220, 120);
	}
};

// The crabs and ants fight for 10,000 frames; then hits everywhere every
// fourth frame until they died and every beam, blast and fragment ended:
// the pools are as before they came. Arrows end the crabs (through their
// open eyes) and the soft ants, the burning sword the hard ones.
TEST_F(BossStressTest, TheCrabsAndAntsLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	const std::vector<StressPoolState> before = States();
	MakeMortalArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	StrikeUntil(before, {HITKIND_ARROW, HITKIND_SWORD, HITKIND_FIRE | HITKIND_SWORD}, 6000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), 10);
}

// The god eyes, whom nothing ends, among the mortal ones for as long; the
// area then ends with their flails, beams and blasts still going.
TEST_F(BossStressTest, TheGodEyesRunAmongTheOthersUntilTheAreaEnds)
{
	BuildStressStage();
	MakeMortalArmy();
	MakeGuardians();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	StrikeUntil({}, {HITKIND_ARROW, HITKIND_SWORD, HITKIND_FIRE | HITKIND_SWORD}, 2000);
	EXPECT_GT(States()[0].nTasks, 8);  // the eyes and their flails
	EndStage();
	EXPECT_EQ(Find("P_AREA"), nullptr);
	EXPECT_EQ(Find("P_MONS"), nullptr);
}
