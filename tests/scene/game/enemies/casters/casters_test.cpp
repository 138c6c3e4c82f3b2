#include <gtest/gtest.h>

#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// The witch stands beside the hero after hiding and blinking in; hurt, it
// is pushed back, blinks out, hides and comes back. The wizard condenses
// before its solid frames; hurt, it bursts, dissolves, walks unseen and
// condenses again, far from the hero, whom its beams do not reach.
constexpr int WITCH_AWAKE = 241;
constexpr int WITCH_ANSWER = 6 + 61 + 181 + 61 - 1;
constexpr int WIZARD_AWAKE = 95;
constexpr int WIZARD_ANSWER = 6 + 97 + 290 + 97;

// The casters' attack table. The witch's types differ only in their tint and spell.
const MonsAttackCase CASTER_CASES[] = {
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, WITCH_AWAKE, WITCH_ANSWER},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 2, WITCH_AWAKE, WITCH_ANSWER},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1, WITCH_AWAKE},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 3, WITCH_AWAKE, WITCH_ANSWER},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_FIRE, -1, {SE_HIT}, true, 3, WITCH_AWAKE, WITCH_ANSWER},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 3, WITCH_AWAKE, WITCH_ANSWER},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_BEAM, -1, {SE_HIT}, true, 3, WITCH_AWAKE, WITCH_ANSWER},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0, WITCH_AWAKE},
	{"@MONS WITCH 0 200 120 *DEAD", HITKIND_BOOMERANG | HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 0,
		WITCH_AWAKE},
	{"@MONS WIZARD 800 600 *DEAD", HITKIND_SWORD, -1, {SE_BOSS_HIT}, true, 6, WIZARD_AWAKE, WIZARD_ANSWER},
	{"@MONS WIZARD 800 600 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_BOSS_HIT}, true, 2, WIZARD_AWAKE,
		WIZARD_ANSWER},
	{"@MONS WIZARD 800 600 *DEAD", HITKIND_ARROW, -1, {SE_BOSS_HIT}, true, 6, WIZARD_AWAKE, WIZARD_ANSWER},
	{"@MONS WIZARD 800 600 *DEAD", HITKIND_EXPLOSION | HITKIND_FIRE, -1, {SE_BOSS_HIT}, true, 6, WIZARD_AWAKE,
		WIZARD_ANSWER},
	{"@MONS WIZARD 800 600 *DEAD", HITKIND_BOOMERANG, -1, {}, false, 0, WIZARD_AWAKE},
	{"@MONS WIZARD 800 600 *DEAD", HITKIND_BOOMERANG | HITKIND_SWORD, ITEMBIT_SWORD3, {}, false, 0, WIZARD_AWAKE},
};

class CasterAttackTest : public MonsTest {};

TEST_F(CasterAttackTest, EachAttackKindHurtsStunsOrKillsAsTheKindSays)
{
	for (const MonsAttackCase& c : CASTER_CASES) ExpectAttackCase(c, 0, 0);
}

}  // namespace
