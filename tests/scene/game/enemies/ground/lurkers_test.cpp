/*
 * Runs the lurker, the grass bug and the mushroom through one table of attacks, each row handed to
 * the fixture's shared check. The lurker's rows add a delay before the blow and its own sprite
 * layer, because it starts hidden and is drawn on layer 9. The rows of the other two leave those
 * values at their defaults.
 */
#include <gtest/gtest.h>

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int LURKER_LAYER = 9;
// 181 + 112 = 293, so the blow falls a few frames into the 300-frame chase, well before the lurker
// sinks again.
constexpr int LURKER_RISEN = 300;  // 181 frames hidden, 112 rising
// Far shorter than the time it stays down, so the lurker is still hidden when this runs out.
constexpr int LURKER_HIDDEN_ANSWER = 10;

// The land lurkers' attack table: the lurker once it has risen (and while
// it hides), the grass bug in the open (the test map has no grass), the mushroom.
const MonsAttackCase LURKER_CASES[] = {
	{"@MONS HISOMO 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, LURKER_RISEN, 0, -1, LURKER_LAYER},
	{"@MONS HISOMO 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1, LURKER_RISEN, 0,
		-1, LURKER_LAYER},
	{"@MONS HISOMO 200 120 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 3, LURKER_RISEN, 0, -1, LURKER_LAYER},
	{"@MONS HISOMO 200 120 *DEAD", HITKIND_FIRE, -1, {SE_HIT}, true, 3, LURKER_RISEN, 0, -1, LURKER_LAYER},
	{"@MONS HISOMO 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL, SE_KILL}, false, 0, LURKER_RISEN, 0,
		-1, LURKER_LAYER},
	{"@MONS HISOMO 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {}, false, 0, 0, LURKER_HIDDEN_ANSWER,
		-1, LURKER_LAYER},
	{"@MONS GRASSBUG 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 2},
	{"@MONS GRASSBUG 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_KILL}, false, 1},
	{"@MONS GRASSBUG 200 120 *DEAD", HITKIND_ARROW, -1, {SE_KILL}, false, 1},
	{"@MONS GRASSBUG 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_HIT}, true, 2},
	{"@MONS GRASSBUG 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 2},
	{"@MONS MUSHROOM 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3},
	{"@MONS MUSHROOM 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1},
	{"@MONS MUSHROOM 200 120 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 3},
	{"@MONS MUSHROOM 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_HIT}, true, 3},
	{"@MONS MUSHROOM 200 120 *DEAD", HITKIND_FIRE, -1, {SE_HIT}, true, 3},
};

// Longer than any answer: a stun, a knock-back.
constexpr int LURKER_WAIT_STUN = 160;
// Enough for the mushroom's five frames of knock-back. A grass bug struck in a leap can need 29 to
// land, but with no grass on the map it stays running in the open.
constexpr int LURKER_WAIT_HURT = 20;

class LurkerAttackTest : public MonsTest {};

TEST_F(LurkerAttackTest, EachAttackKindHurtsStunsOrKillsAsTheKindSays)
{
	for (const MonsAttackCase& c : LURKER_CASES) ExpectAttackCase(c, LURKER_WAIT_STUN, LURKER_WAIT_HURT);
}

}  // namespace
