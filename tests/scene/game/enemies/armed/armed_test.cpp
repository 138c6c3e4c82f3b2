#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/control/controlid.h"
#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

// The goblins' and soldiers' attack table, by weapon and the attacker's
// side. A goblin at (200, 120) faces the hero at (40, 40), on its left;
// standing (BIT(0)) it keeps facing it. A soldier is made facing down. Hits
// that do nothing follow each other quickly, before any turn.
constexpr int ARMED_QUICK = 4;
constexpr int ARMED_HURT = 8;
// A soldier's area, made at its corner, rises to its body at its first move.
constexpr int ARMED_SETTLE = 3;

const MonsAttackCase ARMED_CASES[] = {
	// A shield goblin guards from the front and either side, also against
	// arrows and explosions; from behind it is hurt.
	{"@MONS GOBURIN 0 200 120 NULL BIT(0)", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, 0, ARMED_QUICK, DIRVEC_L},
	{"@MONS GOBURIN 0 200 120 NULL BIT(0)", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, 0, ARMED_QUICK, DIRVEC_D},
	{"@MONS GOBURIN 0 200 120 NULL BIT(0)", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, 0, ARMED_QUICK, DIRVEC_U},
	{"@MONS GOBURIN 0 200 120 NULL BIT(0)", HITKIND_ARROW, -1, {SE_CLINK}, false, 0, 0, ARMED_QUICK, DIRVEC_L},
	{"@MONS GOBURIN 0 200 120 NULL BIT(0)", HITKIND_EXPLOSION, -1, {SE_CLINK}, false, 0, 0, ARMED_QUICK, DIRVEC_L},
	{"@MONS GOBURIN 0 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_R},
	// A boomerang stuns any goblin silently.
	{"@MONS GOBURIN 0 200 120 NULL BIT(0)", HITKIND_BOOMERANG, -1, {}, false, 0, 0, 160, DIRVEC_L},
	{"@MONS GOBURIN 2 200 120", HITKIND_BOOMERANG, -1, {}, false, 0, 0, 160, DIRVEC_R},
	// The others guard nothing.
	{"@MONS GOBURIN 1 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_L},
	{"@MONS GOBURIN 1 200 120", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 2, 0, ARMED_HURT, DIRVEC_L},
	{"@MONS GOBURIN 2 200 120", HITKIND_FIRE, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_L},
	// A goblin of any other type holds a shield that guards nothing.
	{"@MONS GOBURIN 4 200 120 *DEAD BIT(0)", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_L},
	{"@MONS GOBURIN -1 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_L},
	// A bomber takes nothing from explosions.
	{"@MONS GOBURIN 3 200 120 NULL BIT(0)", HITKIND_EXPLOSION, -1, {}, false, 0, 0, ARMED_QUICK, DIRVEC_L},
	{"@MONS GOBURIN 3 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_L},
	// A soldier guards from the front and the sides whatever it carries.
	{"@MONS SOLDIER 0 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_D},
	{"@MONS SOLDIER 1 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_D},
	{"@MONS SOLDIER 2 200 120", HITKIND_ARROW, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_L},
	{"@MONS SOLDIER 3 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_R},
	{"@MONS SOLDIER 7 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_L},
	{"@MONS SOLDIER 0 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 5, ARMED_SETTLE, ARMED_HURT, DIRVEC_U},
	{"@MONS SOLDIER 1 200 120", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 2, ARMED_SETTLE, ARMED_HURT, DIRVEC_U},
	// Boomerangs and fire clink off it from behind too; explosions hurt it from the front.
	{"@MONS SOLDIER 0 200 120", HITKIND_BOOMERANG, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_U},
	{"@MONS SOLDIER 2 200 120", HITKIND_FIRE, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_U},
	{"@MONS SOLDIER 0 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 5, ARMED_SETTLE, ARMED_HURT, DIRVEC_D},
	{"@MONS SOLDIER 3 200 120", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 5, ARMED_SETTLE, ARMED_HURT, DIRVEC_D},
};

class ArmedAttackTest : public MonsTest {};

TEST_F(ArmedAttackTest, TheGuardHoldsFromTheFrontAndTheWeaponsDecideTheRest)
{
	for (const MonsAttackCase& c : ARMED_CASES) ExpectAttackCase(c, 0, 0);
}

// The drop of each weapon, over draws of the roll: a bow leaves only arrows,
// a bomb only bombs (one or four), a shield the common roll, which leaves
// other items too. The hero carries the bow and the bombs, so none of them
// turns to gold.
TEST_F(ArmedAttackTest, EachWeaponLeavesItsOwnDrop)
{
	constexpr int ITEM_LAYER = 7;
	constexpr uint16_t ITEM_U = 192, BOMB_V = 0, BOMB4_V = 8, ARROWS_V = 16;
	enum class Drop { ARROWS, BOMBS, COMMON };
	const struct {
		const char* pLine;
		int nFrom;  // an unguarded side
		Drop eDrop;
	} CASES[] = {
		{"@MONS GOBURIN 1 200 120", DIRVEC_L, Drop::ARROWS},
		{"@MONS GOBURIN 3 200 120", DIRVEC_L, Drop::BOMBS},
		{"@MONS GOBURIN 0 200 120", DIRVEC_R, Drop::COMMON},
		{"@MONS SOLDIER 1 200 120", DIRVEC_U, Drop::ARROWS},
		{"@MONS SOLDIER 3 200 120", DIRVEC_U, Drop::BOMBS},
		{"@MONS SOLDIER 0 200 120", DIRVEC_U, Drop::COMMON},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pLine);
		int nDrops = 0, nOthers = 0;
		for (uint32_t nSeed = 0; nSeed < 24; ++nSeed) {
			SCOPED_TRACE(nSeed);
			gGAMEDATA.Item = 1 << SUBITEM_BOW | 1 << SUBITEM_BOMB | 1 << ITEMBIT_SWORD3;
			BuildMons({c.pLine});
			Steps(ARMED_SETTLE);
			SeedRandom(nSeed);
			for (int nHits = 0; Bodies() && nHits < 8; ++nHits) {
				StrikeFrom(HITKIND_SWORD, c.nFrom);
				Steps(ARMED_HURT);
			}
			ASSERT_EQ(Bodies(), 0u);
			for (const CMapSpritePrm& d : LayerOf(Mons(), ITEM_LAYER).mapSprites) {
				++nDrops;
				const bool bArrows = d.u == ITEM_U && d.v == ARROWS_V;
				const bool bBombs = d.u == ITEM_U && (d.v == BOMB_V || d.v == BOMB4_V);
				if (c.eDrop == Drop::ARROWS) {
					EXPECT_TRUE(bArrows) << d.u << "," << d.v;
				}
				if (c.eDrop == Drop::BOMBS) {
					EXPECT_TRUE(bBombs) << d.u << "," << d.v;
				}
				nOthers += !bArrows && !bBombs;
			}
			EndStage();
		}
		gGAMEDATA.Item = 0;
		EXPECT_GT(nDrops, 0);
		EXPECT_LT(nDrops, 24);
		if (c.eDrop == Drop::COMMON) {
			EXPECT_GT(nOthers, 0);
		}
	}
}

// The hero dashes right at a goblin with a shield or a soldier in a corridor
// as wide as they are (walls above and below), again after each recoil: a
// dashing shield takes a point off the goblin, whose shield faces it, and
// kills it at the third; a soldier takes nothing.
TEST_F(ArmedAttackTest, ADashingShieldKillsAShieldGoblinFromTheFrontInThreeAndNeverHurtsASoldier)
{
	gGAMEDATA.Item = 1 << SUBITEM_DASH;
	gGAMEDATA.SelItem = SUBITEM_DASH;
	const struct {
		const char* pLine;
		bool bKilled;
	} CASES[] = {
		{"@MONS GOBURIN 0 180 112 *DEAD BIT(0)", true},
		{"@MONS SOLDIER 0 180 106 *DEAD", false},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pLine);
		ScrSetWvar(0, 0);
		Build("@PLAYER POS 100 124 VEC_R", {c.pLine}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}, [] {
			Fill(0, 6, 99, 6, CHIP_WALL);
			Fill(0, 8, 99, 8, CHIP_WALL);
		});
		PlatformAudioTakeLog();
		std::vector<int> hurts, kills;
		int nCrashes = 0;
		while (Bodies() && nCrashes < 4) {
			int nFrames = 0;
			Step(CTLBIT_B);
			while (State() != &CPlayer::DashCrash && nFrames < 80) {
				Step(CTLBIT_B);
				++nFrames;
			}
			ASSERT_EQ(State(), &CPlayer::DashCrash) << nCrashes;
			++nCrashes;
			bool bFlashed = false;
			for (int i = 0; i < 12; ++i) {
				Step();
				if (Bodies()) bFlashed = bFlashed || IsFlashing();
			}
			const std::vector<int> sounds = SoundsPlayed();
			if (std::count(sounds.begin(), sounds.end(), SE_KILL)) kills.push_back(nCrashes);
			if (bFlashed) hurts.push_back(nCrashes);
			ASSERT_EQ(State(), &CPlayer::Walk);
		}
		if (c.bKilled) {
			EXPECT_EQ(nCrashes, 3);
			EXPECT_EQ(hurts, (std::vector<int>{1, 2}));
			EXPECT_EQ(kills, std::vector<int>{3});
			EXPECT_TRUE(IsDead());
		} else {
			EXPECT_EQ(nCrashes, 4);
			EXPECT_TRUE(hurts.empty());
			EXPECT_TRUE(kills.empty());
			EXPECT_FALSE(IsDead());
		}
		EndStage();
	}
}

}  // namespace
