#include <gtest/gtest.h>

#include "scene/game/hero/player.h"
#include "system/gamedata/gamedata.h"
#include "tests/monstest.h"

namespace {

// The king's attack table: every blow hurts it, a boomerang too, and it has
// no guard; 20 hit points, 3 a blow at sword level 3.
constexpr int KING_SETTLE = 3;
constexpr int KING_HURT = 8;
constexpr size_t KING_SPRITES = 2;  // the body and the boomerang it holds

const MonsAttackCase KING_CASES[] = {
	{"@MONS GOBURINKING 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_MONS_HURT}, true, 7, KING_SETTLE, KING_HURT, -1, KING_SPRITES},
	{"@MONS GOBURINKING 200 120", HITKIND_SWORD, -1, {SE_MONS_HURT}, true, 0, KING_SETTLE, KING_HURT, -1, KING_SPRITES},
	{"@MONS GOBURINKING 200 120", HITKIND_BOOMERANG, -1, {SE_MONS_HURT}, true, 0, KING_SETTLE, KING_HURT, -1, KING_SPRITES},
	{"@MONS GOBURINKING 200 120", HITKIND_EXPLOSION, -1, {SE_MONS_HURT}, true, 0, KING_SETTLE, KING_HURT, -1, KING_SPRITES},
	{"@MONS GOBURINKING 200 120", HITKIND_FIRE, -1, {SE_MONS_HURT}, true, 0, KING_SETTLE, KING_HURT, -1, KING_SPRITES},
};

class KingAttackTest : public MonsTest {};

TEST_F(KingAttackTest, EveryBlowHurtsItAndNoneStunsIt)
{
	for (const MonsAttackCase& c : KING_CASES) ExpectAttackCase(c, 0, 0);
}

}  // namespace
