#include <gtest/gtest.h>

#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// The mask, far from the hero, burns for up to 151 frames once it is
// killed; between hits it is knocked back and fires its ring.
constexpr int MASK_ANSWER = 160;

// The demons' attack table: a boomerang hurts the head as any attack does;
// only a new contact hurts the mask, an arrow by 3 more.
const MonsAttackCase DEMON_CASES[] = {
	{"@MONS DEMOHEAD 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 6},
	{"@MONS DEMOHEAD 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 3},
	{"@MONS DEMOHEAD 200 120 BLUE *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 2},
	{"@MONS DEMOHEAD 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_HIT}, true, 6},
	{"@MONS DEMOHEAD 200 120 BLUE *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 6},
	{"@MONS DEMOHEAD 200 120 *DEAD", HITKIND_FIRE | HITKIND_EXPLOSION, -1, {SE_HIT}, true, 6},
	{"@MONS DEMOMASK 600 400 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_BOSS_HIT}, true, 5, 0, MASK_ANSWER},
	{"@MONS DEMOMASK 600 400 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_BOSS_HIT}, true, 4, 0, MASK_ANSWER},
	{"@MONS DEMOMASK 600 400 *DEAD", HITKIND_ARROW, -1, {SE_BOSS_HIT}, true, 3, 0, MASK_ANSWER},
	{"@MONS DEMOMASK 600 400 *DEAD", HITKIND_ARROW | HITKIND_SWORD, ITEMBIT_SWORD3, {SE_BOSS_HIT}, true, 2, 0,
		MASK_ANSWER},
	{"@MONS DEMOMASK 600 400 *DEAD", HITKIND_FIRE | HITKIND_BOOMERANG, ITEMBIT_SWORD3, {SE_BOSS_HIT}, true, 0, 0,
		MASK_ANSWER},
};

constexpr int HEAD_KNOCKBACK = 6;

class DemonAttackTest : public MonsTest {};

TEST_F(DemonAttackTest, EachAttackKindHurtsOrKillsAsTheKindSays)
{
	for (const MonsAttackCase& c : DEMON_CASES) ExpectAttackCase(c, HEAD_KNOCKBACK, HEAD_KNOCKBACK);
}

}  // namespace
