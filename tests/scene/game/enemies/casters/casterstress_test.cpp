#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/casters/witch.h"
#include "scene/game/enemies/casters/wizard.h"
#include "scene/game/enemies/demons/demohead.h"
#include "scene/game/enemies/demons/demomask.h"
#include "tests/fixtures/monsstress.h"

class CasterStressTest : public StressTest {
protected:
	// A witch of every spell, the wizard, both demon heads and two masks
	// round the hero, each raising "*DEAD".
	static void MakeArmy()
	{
		CContextScope scope(Mons());
		for (int nType = 0; nType < 5; ++nType) CWitch::Create(nType, 60 + 40.0f * nType, 60, "*DEAD");
		CWizard::Create(200, 150, "*DEAD");
		CDemohead::Create(0, 80, 100, "*DEAD");
		CDemohead::Create(1, 240, 100, "*DEAD");
		CDemoMask::Create(40, 180, "*DEAD");
		CDemoMask::Create(260, 40, "*DEAD");
	}
};

// The casters cast and the demons shoot at the hero for 10,000 frames; then
// the third sword strikes everywhere every fourth frame, and an arrow, until
// the witches stood, the wizard was solid and the masks burnt out, and every
// spell, shot, fragment and drop ended: the pools are as before they came.
TEST_F(CasterStressTest, TheCastersAndDemonsLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	const std::vector<StressPoolState> before = States();
	MakeArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	StrikeUntil(before, {HITKIND_SWORD, HITKIND_ARROW}, 4000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), 10);
}
