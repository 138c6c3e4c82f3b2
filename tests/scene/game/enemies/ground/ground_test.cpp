/*
 * Runs the bug and the two spiders through a table of attacks, handing each row with two waiting
 * times to the fixture's shared check. A row pairs a spawn line, an attack kind and an optional
 * sword item with the expected answer. SE_KILL alone does not mean a death: the bug's boomerang
 * row expects it too, and that blow stuns.
 */
#include <gtest/gtest.h>

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// The ground enemies' attack table.
const MonsAttackCase GROUND_CASES[] = {
	{"@MONS BUG 200 120", HITKIND_SWORD, -1, {SE_HIT}, true, 2},
	{"@MONS BUG 200 120", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_KILL}, false, 1},
	{"@MONS BUG 200 120", HITKIND_ARROW, -1, {SE_HIT}, true, 2},
	{"@MONS BUG 200 120", HITKIND_FIRE, -1, {SE_HIT}, true, 2},
	{"@MONS BUG 200 120", HITKIND_BOOMERANG, -1, {SE_KILL, SE_KILL}, false, 0},
	{"@MONS SPIDER 200 120", HITKIND_SWORD, -1, {SE_HIT}, true, 3},
	{"@MONS SPIDER 200 120", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1},
	{"@MONS SPIDER 200 120", HITKIND_ARROW, -1, {SE_HIT}, true, 3},
	{"@MONS SPIDER 200 120", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 3},
	{"@MONS SPIDER 200 120", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0},
	{"@MONS BIGSPIDER 200 120", HITKIND_SWORD, -1, {SE_HIT}, true, 4},
	{"@MONS BIGSPIDER 200 120", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 2},
	{"@MONS BIGSPIDER 200 120", HITKIND_ARROW, -1, {SE_HIT}, true, 4},
	{"@MONS BIGSPIDER 200 120", HITKIND_BOOMERANG, -1, {SE_CLINK}, false, 0},
};

// Longer than any answer: a stun, a knock-back until a hop lands.
constexpr int GROUND_WAIT_STUN = 160;
// The bug sets this length: five frames held in the air and a whole hop of 32 make 37.
constexpr int GROUND_WAIT_HURT = 40;

class GroundAttackTest : public MonsTest {};

TEST_F(GroundAttackTest, EachAttackKindHurtsStunsClinksOrKillsAsTheKindSays)
{
	// The stun's wait goes before the hurt's; both are plain ints, so swapping them would still
	// compile.
	for (const MonsAttackCase& c : GROUND_CASES) ExpectAttackCase(c, GROUND_WAIT_STUN, GROUND_WAIT_HURT);
}

}  // namespace
