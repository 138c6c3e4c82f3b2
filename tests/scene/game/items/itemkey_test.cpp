/*
 * Checks the key pickup: its sprite, who can take it, and how a taken key reaches its flag and the
 * key count. SetUp builds a stage for each test, Make creates keys through InMons, and frames must
 * run before a touch or the counters show. A taken key first appears in gAPPWORK.AddKey and one
 * frame later in gGAMEDATA.Key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/items/itemkey.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/pickuptest.h"

namespace {

constexpr int KEY_LAYER = 8;

class ItemKeyTest : public PickupTest {
protected:
	void SetUp() override
	{
		PickupTest::SetUp();
		Build();
	}
	static void Make(int nId, float x, float y)
	{
		InMons([&] { CItemKey::Create(nId, x, y); });
	}
	static bool Gone() { return Layer(KEY_LAYER).mapSprites.empty(); }
};

TEST_F(ItemKeyTest, AKeyMarksItsFlagAndArrivesInTheCounterWhenTakenByBodyOrSword)
{
	const struct {
		int nId;
		int32_t nGroup;
		uint32_t nKind;
		bool bTaken;
	} cases[] = {
		{0, HITGROUP_PLAYER, 0, true},
		{127, HITGROUP_ATTACK, HITKIND_SWORD, true},
		{5, HITGROUP_ATTACK, HITKIND_BOOMERANG, false},
		{6, HITGROUP_ATTACK, HITKIND_ARROW, false},
	};
	// Running total over the cases, 1, 2, 2, 2; it also shows that gGAMEDATA.Key survives the
	// rebuilt stage.
	int32_t nKeys = 0;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nId);
		Make(c.nId, 100, 100);
		const CMapSpritePrm s = Sprite(KEY_LAYER);
		EXPECT_EQ(1, s.bank);
		EXPECT_EQ(176, s.u);
		EXPECT_EQ(0, s.v);
		EXPECT_EQ(8, s.w);
		EXPECT_EQ(16, s.h);
		EXPECT_EQ(100, s.x);
		EXPECT_EQ(100, s.y);
		{
			// 107 is 100 + 8 - 1 and 115 is 100 + 16 - 1.
			TestArea cToucher(107, 115, 1, 1, c.nGroup, c.nKind);  // the key's last pixel
			Frames(2);
		}
		EXPECT_EQ(c.bTaken, Gone());
		EXPECT_EQ(c.bTaken, gGAMEDATA.FlagKey[c.nId] == 1);
		EXPECT_EQ(c.bTaken ? std::vector<int>{SE_TICK} : std::vector<int>{}, SoundsPlayed());
		if (c.bTaken) ++nKeys;
		EXPECT_EQ(c.bTaken ? 1 : 0, gAPPWORK.AddKey);
		Frame();  // the counters take it
		EXPECT_EQ(nKeys, gGAMEDATA.Key);
		// A key that was not taken still stands in the layer and would spoil the next case's
		// Sprite and Gone.
		if (!c.bTaken) {
			EndStage();
			Build();
		}
	}
}

TEST_F(ItemKeyTest, AKeyNumberOutsideTheFlagsOrAFullPoolMakesNothing)
{
	CAssertCapture cAsserts;
	const int nFree = MonsFreeSprites();
	const int nTasks = MonsTasks();
	for (int nId : {-1, 128}) {
		Make(nId, 100, 100);
		EXPECT_EQ(1u, cAsserts.Count()) << nId;
		cAsserts.Clear();
	}
	// Takes every remaining task, so that Make(3) finds none; they are killed before the counts
	// are compared.
	std::vector<TCB*> tasks;
	InMons([&] {
		while (TCB* p = CreateTask([](TCB*) {}, 3)) tasks.push_back(p);
	});
	Make(3, 100, 100);
	for (TCB* p : tasks) p->pPool->KillTask(p);
	Frames(2);
	EXPECT_EQ(nFree, MonsFreeSprites());
	EXPECT_EQ(nTasks, MonsTasks());
	EXPECT_TRUE(Gone());
	// Stands a body by the spot, as a key without a sprite could still be taken.
	auto pBody = Body(96, 96);
	Frames(2);
	EXPECT_EQ(0, gAPPWORK.AddKey);
	EXPECT_EQ(0, gGAMEDATA.FlagKey[3]);
}

}  // namespace
