#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/bosses/dinosaur.h"
#include "scene/game/enemies/bosses/ryuu.h"
#include "scene/game/enemies/bosses/snakeeye.h"
#include "tests/fixtures/monsstress.h"

class LairStressTest : public StressTest {
protected:
	// The lair's bosses round the hero: two snake-eye chains, the dinosaur
	// spitting fireballs and the serpent dragon breathing flames.
	static void MakeLairArmy()
	{
		CContextScope scope(Mons());
		CSnakeEye::Create(80, 80, "*DEAD");
		CSnakeEye::Create(240, 180, "*DEAD");
		CDinosaur::Create(100, 160, "*DEAD");
		CRyuu::Create(220, 80, "*DEAD", 0);
	}
};

// For 10,000 frames they move, spit and breathe round the invincible hero;
// then blows everywhere every fourth frame end them: a sword's the eyes one
// by one, a blast the dinosaur, burning arrows the dragon, whose body dies
// after it. Every part, shot, flame, fragment and drop gone, the pools are
// as before they came, and each raised its label once.
TEST_F(LairStressTest, TheBossesLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	const std::vector<StressPoolState> before = States();
	MakeLairArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	EXPECT_EQ(ScrGetWvar(0), 0);
	StrikeUntil(before, {HITKIND_SWORD, HITKIND_ARROW | HITKIND_FIRE, HITKIND_EXPLOSION}, 4000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), 4);
}

// The area ends at an area change with every part alive and every shot and
// flame flying: the pools go with it.
TEST_F(LairStressTest, TheAreaEndsWithTheBossesAlive)
{
	BuildStressStage();
	MakeLairArmy();
	StressSteps(STRESS_FRAMES / 10);
	EXPECT_GT(States()[0].nTasks, 20);
	EndStage();
	EXPECT_EQ(Find("P_MONS"), nullptr);
}
