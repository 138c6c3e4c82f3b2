#include <gtest/gtest.h>

#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// The walkers' attack table. The snake and the skeleton are made facing
// down; the cyclops takes only swords and arrows (an arrow 3 more). A
// skeleton's death leaves its skull, which its own tests follow.
constexpr int WALKER_QUICK = 4;
constexpr int WALKER_HURT = 8;
constexpr int WALKER_STUN = 160;
constexpr int WALKER_SETTLE = 3;  // the area rises to the tall bodies at their first move

const MonsAttackCase WALKER_CASES[] = {
	{"@MONS SNAKE 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, 0, WALKER_HURT, DIRVEC_L},
	{"@MONS SNAKE 200 120", HITKIND_ARROW, -1, {SE_HIT}, true, 3, 0, WALKER_HURT, DIRVEC_D},
	{"@MONS SNAKE 200 120", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1, 0, WALKER_HURT},
	{"@MONS SNAKE 200 120", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0, 0, WALKER_STUN},
	// The skeleton guards from the front and the sides; boomerangs and fire clink off it from behind too.
	{"@MONS SKELETON 200 120", HITKIND_SWORD, -1, {SE_CLINK}, false, 0, WALKER_SETTLE, WALKER_QUICK, DIRVEC_D},
	{"@MONS SKELETON 200 120", HITKIND_EXPLOSION, -1, {SE_CLINK}, false, 0, WALKER_SETTLE, WALKER_QUICK, DIRVEC_L},
	{"@MONS SKELETON 200 120", HITKIND_ARROW, -1, {SE_CLINK}, false, 0, WALKER_SETTLE, WALKER_QUICK, DIRVEC_R},
	{"@MONS SKELETON 200 120", HITKIND_BOOMERANG, -1, {SE_CLINK}, false, 0, WALKER_SETTLE, WALKER_QUICK, DIRVEC_U},
	{"@MONS SKELETON 200 120", HITKIND_FIRE, -1, {SE_CLINK}, false, 0, WALKER_SETTLE, WALKER_QUICK, DIRVEC_U},
	{"@MONS SAIKUROPUSU 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 4, WALKER_SETTLE, WALKER_HURT},
	{"@MONS SAIKUROPUSU 200 120 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 3, WALKER_SETTLE, WALKER_HURT},
	{"@MONS SAIKUROPUSU 200 120", HITKIND_BOOMERANG, -1, {}, false, 0, WALKER_SETTLE, WALKER_QUICK},
	{"@MONS SAIKUROPUSU 200 120", HITKIND_EXPLOSION, -1, {}, false, 0, WALKER_SETTLE, WALKER_QUICK},
	{"@MONS SAIKUROPUSU 200 120", HITKIND_FIRE, -1, {}, false, 0, WALKER_SETTLE, WALKER_QUICK},
	{"@MONS SAIKUROPUSU 200 120", HITKIND_THROWN, -1, {}, false, 0, WALKER_SETTLE, WALKER_QUICK},
	{"@MONS SAIKUROPUSU 200 120", HITKIND_BEAM, -1, {}, false, 0, WALKER_SETTLE, WALKER_QUICK},
};

class WalkerAttackTest : public MonsTest {};

TEST_F(WalkerAttackTest, EachAttackHurtsStunsClinksOrDoesNothingAsTheKindSays)
{
	for (const MonsAttackCase& c : WALKER_CASES) ExpectAttackCase(c, 0, 0);
}

}  // namespace
