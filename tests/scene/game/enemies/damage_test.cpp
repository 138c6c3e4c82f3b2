/*
 * Checks, table by table, how much life a hit leaves an enemy and which drop type the hero ends up
 * with. The functions under test take part of their input from globals, so a test sets the hero's
 * items, state or life first and then calls them. Drop choice may also consume random numbers, so
 * those tests rewind the generator to learn the rolls in advance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/damage.h"
#include "scene/game/items/drop.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/random.h"

namespace {

constexpr int32_t OWNS_SWORD2 = 0x4000000;
constexpr int32_t OWNS_SWORD3 = 0x8000000;
constexpr int32_t BOMBS = 0x8;
constexpr int32_t BOW = 0x20;
constexpr int32_t JUMP_ATTACK = 0x800;

// The hero's items, life and state are the game's globals: each test puts them back.
class DamageTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		cSavedData_ = gGAMEDATA;
		cSavedWork_ = gAPPWORK;
		ResetRandom();
	}
	void TearDown() override
	{
		gGAMEDATA = cSavedData_;
		gAPPWORK = cSavedWork_;
		ResetRandom();
	}

private:
	GAMEDATA cSavedData_;
	APPWORK cSavedWork_;
};

TEST_F(DamageTest, SwordLevelJumpAndWeaknesses)
{
	struct Case {
		int32_t nItem, nState;
		int32_t nHp;
		uint32_t nKinds;
		// Life left after the hit, not the damage. It isn't clamped at zero: the third sword's 3,
		// doubled by a jump, takes 5 to -1. A weakness adds 3 after the doubling, so 5 - 1 * 2 - 3
		// gives 0.
		int32_t nPlain, nArrowWeak, nFireWeak;
	};
	const Case cases[] = {
		{0, 0, 5, 0x0, 4, 4, 4},                            // any touch costs 1
		{0, 0, 5, 0x20, 4, 4, 4},                           // the first sword
		{OWNS_SWORD2, 0, 5, 0x20, 3, 3, 3},
		{OWNS_SWORD3, 0, 5, 0x20, 2, 2, 2},
		{OWNS_SWORD2 | OWNS_SWORD3, 0, 5, 0x20, 2, 2, 2},             // the best sword counts
		{OWNS_SWORD2 | OWNS_SWORD3, JUMP_ATTACK, 5, 0x20, -1, -1, -1},
		{OWNS_SWORD3, JUMP_ATTACK, 5, 0x80, 3, 0, 3},            // a jump doubles any kind
		{0, 0, 5, 0x80, 4, 1, 4},
		{0, 0, 5, 0x1, 4, 4, 1},
		{OWNS_SWORD2, 0, 9, 0x21 | 0x80, 7, 4, 4},
	};
	for (const Case& c : cases) {
		gGAMEDATA.Item = c.nItem;
		gAPPWORK.PlayerState = c.nState;
		EXPECT_EQ(c.nPlain, CalcMonsDamage(c.nHp, c.nKinds)) << std::hex << c.nItem << " " << c.nKinds;
		EXPECT_EQ(c.nArrowWeak, CalcMonsDamageArrowWeak(c.nHp, c.nKinds)) << std::hex << c.nItem << " " << c.nKinds;
		EXPECT_EQ(c.nFireWeak, CalcMonsDamageFireWeak(c.nHp, c.nKinds)) << std::hex << c.nItem << " " << c.nKinds;
	}
}

TEST_F(DamageTest, DropTypesTheHeroCanUse)
{
	struct Case {
		int nType;
		int32_t nItem;
		int nExpect;
	};
	const Case cases[] = {
		{0, 0, 0}, {1, 0, 2}, {1, BOMBS, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 2}, {4, BOMBS, 4},
		{5, BOMBS, 2}, {5, BOW, 5}, {6, 0, 6},
	};
	gGAMEDATA.LifeMax = 10;
	// One below the maximum, which keeps the full-life roll out of these cases.
	gGAMEDATA.Life = 9;
	for (const Case& c : cases) {
		gGAMEDATA.Item = c.nItem;
		ResetRandom();
		const int nFirst = GetRandom();
		// Rewinding again means the later draw equals nFirst only if AdjustDropType took nothing.
		ResetRandom();
		EXPECT_EQ(c.nExpect, AdjustDropType(c.nType)) << c.nType << " items " << c.nItem;
		EXPECT_EQ(nFirst, GetRandom()) << "below full life no roll is taken";
	}
}

TEST_F(DamageTest, FullLifeTurnsTwoDropsInThreeIntoHearts)
{
	gGAMEDATA.LifeMax = gGAMEDATA.Life = 10;
	for (int32_t nItem : {0, BOW}) {
		gGAMEDATA.Item = nItem;
		ResetRandom();
		std::vector<int> rolls(RANDOM_TABLE_SZ);
		for (int& n : rolls) n = GetRandom();
		// Replays the recorded rolls, so call and roll stay paired as long as each call draws
		// exactly one.
		ResetRandom();
		int nHearts = 0;
		for (int n : rolls) {
			const int nType = AdjustDropType(5);
			// Roll 4 leaves remainder 1 and gives 0; roll 5 leaves 2, so type 5 stays with the bow
			// and becomes 2 without it.
			EXPECT_EQ(n % 3 < 2 ? 0 : nItem ? 5 : 2, nType) << "roll " << n;
			nHearts += nType == 0;
		}
		EXPECT_NEAR(RANDOM_TABLE_SZ * 2 / 3, nHearts, RANDOM_TABLE_SZ / 10);
	}
}

}  // namespace
