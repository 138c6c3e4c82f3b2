#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/ground/grassbug.h"
#include "scene/game/enemies/ground/hisomo.h"
#include "scene/game/enemies/ground/mushroom.h"
#include "scene/game/enemies/ground/slim.h"
#include "scene/game/enemies/ground/slimking.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/map.h"
#include "tests/fixtures/monsstress.h"

constexpr uint16_t MARSH_KING_W = 48;
constexpr int MARSH_FIRE_PERIOD = 250;
constexpr int MARSH_FIRE_END = 2500;

class MarshStressTest : public StressTest {
protected:
	// Tall grass over cells 14 to 19, rows 4 to 9, for the grass bugs to creep in.
	void BuildMarsh()
	{
		BuildStressStage();
		Fill(14, 4, 19, 9, CHIP_GRASS);
	}
	// Frames, and every 250th of the first 2,500 a touch of fire on the
	// king, which rages, rains slimes and sheds middle ones until it has
	// burst into big slimes.
	void StressWithFire(int n)
	{
		for (int i = 0; i < n; ++i) {
			const CMapSpritePrm* pKing = nullptr;
			const CLayerRecords r = LayerOf(Mons(), MONS_BODY_LAYER);
			for (const CMapSpritePrm& b : r.mapSprites)
				if (b.w == MARSH_KING_W) pKing = &b;
			if (i % MARSH_FIRE_PERIOD == 0 && i < MARSH_FIRE_END && pKing) {
				TestArea cFire(pKing->x, pKing->y, MARSH_KING_W, MARSH_KING_W, HITGROUP_ATTACK, HITKIND_FIRE);
				StressSteps(1);
			} else {
				StressSteps(1);
			}
		}
	}
	// The spitters and the slimes that multiply, the king among them, whose
	// rage rains slimes; the labelled ones count their deaths.
	static void MakeMortalArmy()
	{
		CContextScope scope(Mons());
		CSlimKing::Create(60, 40, "*DEAD");
		CSlim::Create(220, 60);
		CSlim::Create(100, 180);
		CSlimMid::Create(260, 180);
		CSlimMin::Create(40, 200);
		CSlimHisomo::Create(156, 116);  // under the hero
		CMushroom::Create(80, 120, "*DEAD");
		CMushroom::Create(240, 120, "*DEAD");
		CGrassBug::Create(240, 80, "*DEAD");
		CGrassBug::Create(300, 140, "*DEAD");
		CHisomo::Create(120, 60, "*DEAD");
	}
};

constexpr int MARSH_LABELLED = 6;

// The marsh's kinds spit stones, leap, rage and multiply round the hero
// for 10,000 frames; then blows everywhere every fourth frame, fire among
// them for the king, until every slime, stone, fragment and drop has gone:
// the pools are as before the army came.
TEST_F(MarshStressTest, TheSpittersAndTheSlimesThatMultiplyLeaveNoPoolGrownOnceTheyDied)
{
	BuildMarsh();
	const std::vector<StressPoolState> before = States();
	MakeMortalArmy();
	StartJishin(10);  // the mushrooms wake
	StressWithFire(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	StrikeUntil(before, {HITKIND_SWORD, HITKIND_FIRE, HITKIND_ARROW}, 6000);
	ExpectPoolsAsBefore(before);
	EXPECT_EQ(ScrGetWvar(0), MARSH_LABELLED);
}

// Slimes that fall again and again, each leaving a middle slime, fill the
// pools; every creator that then finds them full backs out, and the area
// ends as at an area change.
TEST_F(MarshStressTest, SlimesFallingWithoutEndFillThePoolsAndTheCreatorsBackOut)
{
	BuildMarsh();
	MakeMortalArmy();
	StartJishin(10);
	{
		CContextScope scope(Mons());
		for (float x : {100.0f, 160.0f, 220.0f}) CSlimFall::Create(x, 100, SLIMFALL_LEAVE_SLIME | SLIMFALL_REPEAT);
	}
	StressWithFire(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	EXPECT_EQ(Mons()->cSpriteMgr.GetFreeCount(), 0);
	EndStage();
	EXPECT_EQ(Find("P_MONS"), nullptr);
}
