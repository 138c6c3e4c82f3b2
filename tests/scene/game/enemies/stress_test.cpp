#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <vector>

#include "scene/game/enemies/flyers/batmin.h"
#include "scene/game/enemies/flyers/beamhead.h"
#include "scene/game/enemies/flyers/bigbee.h"
#include "scene/game/enemies/flyers/bigbird.h"
#include "scene/game/enemies/flyers/flyflower.h"
#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/ground/bigspider.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/objects/invkine.h"
#include "tests/monstest.h"

namespace {

// What a process holds: live tasks, free sprites, free pool bytes.
struct StressPoolState {
	int32_t nTasks;
	int nFreeSprites;
	uint32_t nFreeBytes;
	bool operator==(const StressPoolState&) const = default;
};

StressPoolState StressStateOf(CProcess* pProcess)
{
	uint32_t nUsed = 0, nFree = 0;
	pProcess->cMcb.GetUsage(&nUsed, &nFree);
	return {pProcess->cTaskPool.GetLiveCount(), pProcess->cSpriteMgr.GetFreeCount(), nFree};
}

void PrintTo(const StressPoolState& s, std::ostream* pOut)
{
	*pOut << s.nTasks << " tasks, " << s.nFreeSprites << " free sprites, " << s.nFreeBytes << " free bytes";
}

constexpr const char* STRESS_PROCESSES[] = {"P_MONS", "P_EFFECT", "P_PLAYER"};
constexpr int STRESS_FRAMES = 10000;
// Between them they end every mortal kind: the big bird takes only a
// burning sword, the big bee dies of an arrow.
constexpr uint32_t STRESS_ATTACKS[] = {HITKIND_SWORD, HITKIND_ARROW, HITKIND_FIRE | HITKIND_SWORD};

}  // namespace

class StressTest : public MonsTest {
protected:
	static std::vector<StressPoolState> States()
	{
		std::vector<StressPoolState> states;
		for (const char* pName : STRESS_PROCESSES) states.push_back(StressStateOf(Find(pName)));
		return states;
	}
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
	// Frames, each drawn, with the hero kept invincible.
	void StressSteps(int n)
	{
		for (int i = 0; i < n; ++i) {
			gPLAYER.nInvincible = 60;
			Step();
			GosDraw();
		}
	}
	void BuildStressStage() { Build("@PLAYER POS 160 120 VEC_D", {}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}); }
};

// The mortal kinds shoot at the hero for 10,000 frames; then hits everywhere
// (flyers may have left the map) every fourth frame until they died and every
// shot, fragment and drop ended: the pools are as before they came.
TEST_F(StressTest, TheMortalShootersLeaveNoPoolGrownOnceTheyDied)
{
	BuildStressStage();
	const std::vector<StressPoolState> before = States();
	MakeMortalArmy();
	StressSteps(STRESS_FRAMES);
	ASSERT_TRUE(IsPlaced());
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	for (int i = 0; i < 4000 && States() != before; ++i) {
		if (i % 4 == 0) {
			TestArea cAttack(-1e6f, -1e6f, 2e6f, 2e6f, HITGROUP_ATTACK, STRESS_ATTACKS[i / 4 % std::size(STRESS_ATTACKS)]);
			StressSteps(1);
		} else {
			StressSteps(1);
		}
	}
	for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(States()[i], before[i]) << STRESS_PROCESSES[i];
	EXPECT_EQ(ScrGetWvar(0), 6);
}

// The shooters no hit ends among the mortal ones for as long; the area then
// ends as at an area change, with every shot and effect still flying.
TEST_F(StressTest, TheEndlessShootersRunAmongTheMortalOnesUntilTheAreaEnds)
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
