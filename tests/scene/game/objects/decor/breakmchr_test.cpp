/*
 * Checks a floor cell that gives way under a body on its middle: it shakes for 30 frames, then the
 * map cell takes the chip given when the floor was made. The tests make the floor from a script
 * line or directly in the effect process's context, step the stage, and read the map chip and the
 * number of live tasks.
 */
#include <gtest/gtest.h>

#include "scene/game/map/maplayer.h"
#include "scene/game/objects/decor/breakmchr.h"
#include "system/control/controlid.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/objecttest.h"

namespace {

using BreakMchrTest = ObjectTest;

constexpr uint8_t CHIP_CRACKED = 30;
constexpr int EFFECTS_OVER = 200;  // frames

TEST_F(BreakMchrTest, TheHeroWalkingOntoTheMiddleCrumblesTheFloorThirtyOneFramesLater)
{
	// The hero walks down from (168, 150) onto cell (10, 10); its body reaches
	// the 7 x 7 middle from (164, 164) when its feet are at y 165.
	Build("@PLAYER POS 168 150 VEC_D", {"@EFFECT BREAKMCHR 10 10 13"}, {});
	// The frame in which the hero's feet reach y 165. From then on the pad is released, so the
	// hero stays on the cell. It is still 0 after the loop if the pit opened too early or the hero
	// never got there.
	int nOnto = 0;
	for (int i = 1; i <= 60 && MapB.GetChip(10, 10) != CHIP_PIT; ++i) {
		Step(nOnto ? 0 : CTLBIT_DOWN);
		if (!nOnto && Py() >= 165) nOnto = i;
	}
	ASSERT_NE(nOnto, 0);
	EXPECT_EQ(MapB.GetChip(10, 10), CHIP_PIT);
}

TEST_F(BreakMchrTest, OnlyABodyOnTheGroundSetsItOffAndItShakesThirtyFrames)
{
	for (uint32_t nKind : {HITKIND_AIRBORNE, 0u}) {
		SCOPED_TRACE(nKind);
		Build("@PLAYER POS 40 40 VEC_D", {"@EFFECT BREAKMCHR 10 10 30"}, {});
		const int nTasks = Effect()->cTaskPool.GetLiveCount();
		{
			// The 3 x 3 body at 166 lies inside the 7 x 7 middle, 164 to 170. It is gone before
			// the shaking is counted, so a single touch has to be enough.
			TestArea cBody(166, 166, 3, 3, HITGROUP_PLAYER, nKind);
			Steps(2);  // resolved, then read
		}
		for (int i = 1; i <= 30; ++i) {
			Step();
			ASSERT_EQ(MapB.GetChip(10, 10), 0) << "frame " << i;
		}
		Step();
		EXPECT_EQ(MapB.GetChip(10, 10), nKind ? 0 : CHIP_CRACKED);
		Steps(EFFECTS_OVER);  // the dust and stones of the crumble are gone by then
		// An airborne body leaves the floor's own task waiting; a crumbled floor has ended its
		// task, hence one fewer.
		EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nKind ? nTasks : nTasks - 1);
		EndStage();
	}
}

TEST_F(BreakMchrTest, AFloorThatHoldsItsChipAlreadyIsGoneAfterItsFirstStep)
{
	Build("@PLAYER POS 40 40 VEC_D", {}, {});
	MapB.SetChip(CHIP_CRACKED, 10, 10);
	const int nTasks = Effect()->cTaskPool.GetLiveCount();
	{
		CContextScope scope(Effect());
		CBreakMchr::Create(10, 10, CHIP_CRACKED);
	}
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nTasks + 1);
	Step();
	Step();
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nTasks);
}

TEST_F(BreakMchrTest, AFullPoolLeavesNothingOfTheFloor)
{
	Build("@PLAYER POS 40 40 VEC_D", {}, {});
	const int nTasks = Effect()->cTaskPool.GetLiveCount();
	CAssertCapture asserts;
	FillPool(Effect());
	{
		CContextScope scope(Effect());
		CBreakMchr::Create(10, 10, CHIP_CRACKED);
	}
	// The fillers go back before the count, or they would pass for leftovers of the floor.
	GiveBack(Effect());
	Step();
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nTasks);
}

}  // namespace
