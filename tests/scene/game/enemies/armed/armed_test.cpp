#include <gtest/gtest.h>

#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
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
	// A bomber takes nothing from explosions.
	{"@MONS GOBURIN 3 200 120 NULL BIT(0)", HITKIND_EXPLOSION, -1, {}, false, 0, 0, ARMED_QUICK, DIRVEC_L},
	{"@MONS GOBURIN 3 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, ARMED_HURT, DIRVEC_L},
	// A soldier guards from the front and the sides whatever it carries.
	{"@MONS SOLDIER 0 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_D},
	{"@MONS SOLDIER 1 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_D},
	{"@MONS SOLDIER 2 200 120", HITKIND_ARROW, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_L},
	{"@MONS SOLDIER 3 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, ARMED_SETTLE, ARMED_QUICK, DIRVEC_R},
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

}  // namespace
