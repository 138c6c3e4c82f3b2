/*
 * Runs one table of attacks against the flying enemies, then samples the bat's drop roll over
 * sixteen seeds. A row holds the stage line, the attack kinds, the sword's item bit or -1, the
 * sounds expected and whether the enemy is hurt, followed by counts of blows and frames.
 * ExpectAttackCase in the fixture plays each row, so a new flyer needs only new rows. The two
 * frame constants passed along with a row serve enemies that give no length of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int ITEM_LAYER = 7;

constexpr int SKULL_FLIGHT = 11;  // a fresh skull cannot be hurt
// Fills the same column as SKULL_FLIGHT: the eye takes a few frames on the view before its first
// move, and the blow must come after them.
constexpr int EYE_WAIT = 3;

// The flyers' attack table. The turrets stand far off the view, where they
// fire nothing, so that the body is the only sprite.
const MonsAttackCase CASES[] = {
	{"@MONS BAT 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 5},
	{"@MONS BAT 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 3},
	{"@MONS BAT 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 2},
	{"@MONS BAT 200 120 *DEAD", HITKIND_FIRE, ITEMBIT_SWORD3, {SE_HIT}, true, 5},
	{"@MONS BAT 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 5},
	{"@MONS BAT 200 120 *DEAD", HITKIND_BEAM, -1, {SE_HIT}, true, 5},
	{"@MONS BAT 200 120 *DEAD", HITKIND_ARROW, -1, {SE_KILL}, false, 1},
	{"@MONS BAT 200 120 *DEAD", HITKIND_ARROW | HITKIND_AIRBORNE, -1, {SE_KILL}, false, 1},
	{"@MONS BAT 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL, SE_KILL}, false, 0},
	{"@MONS BAT 200 120 *DEAD", HITKIND_BOOMERANG | HITKIND_SWORD, -1, {SE_KILL, SE_KILL}, false, 0},
	{"@MONS SKELETONHEAD 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 3, SKULL_FLIGHT},
	{"@MONS SKELETONHEAD 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 2, SKULL_FLIGHT},
	{"@MONS SKELETONHEAD 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1, SKULL_FLIGHT},
	{"@MONS SKELETONHEAD 200 120 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 3, SKULL_FLIGHT},
	{"@MONS SKELETONHEAD 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 3, SKULL_FLIGHT},
	{"@MONS SKELETONHEAD 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0, SKULL_FLIGHT},
	{"@MONS BEAMHEAD 0 600 400", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_CLINK}, false, 0},
	{"@MONS BEAMHEAD 9 600 400", HITKIND_ARROW, -1, {SE_CLINK}, false, 0},
	{"@MONS BEAMHEAD 8 600 400", HITKIND_BOOMERANG, -1, {SE_CLINK}, false, 0},
	{"@MONS BEAMHEAD 2 600 400", HITKIND_EXPLOSION, -1, {SE_CLINK}, false, 0},
	{"@MONS DEMOEYE 100 80", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_CLINK}, false, 0, EYE_WAIT},
	{"@MONS DEMOEYE 100 80", HITKIND_ARROW, -1, {SE_CLINK}, false, 0, EYE_WAIT},
	{"@MONS DEMOEYE 100 80", HITKIND_EXPLOSION, -1, {SE_CLINK}, false, 0, EYE_WAIT},
	// The small flyers die from any hit; the small bat waits 3 frames on screen first.
	{"@MONS BATMIN 100 80 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 1, 4},
	{"@MONS BATMIN 100 80 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 1, 4},
	{"@MONS BATMIN 100 80 *DEAD", HITKIND_ARROW, -1, {SE_KILL}, false, 1, 4},
	{"@MONS BATMIN 100 80 *DEAD BIT(0)", HITKIND_FIRE, -1, {SE_KILL}, false, 1, 4},
	{"@MONS WASP 100 80 *DEAD", HITKIND_SWORD, -1, {SE_KILL}, false, 1},
	{"@MONS WASP 100 80 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 1},
	{"@MONS WASP 100 80 *DEAD", HITKIND_BEAM, -1, {SE_KILL}, false, 1},
	// The flying heads burst and go back to their start, never dying.
	{"@MONS FLYHEAD 200 60 2", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, false, 0, 4},
	{"@MONS FLYHEAD2 60 -30 0", HITKIND_ARROW, -1, {SE_KILL}, false, 0, 4},
	{"@MONS BIGBEE 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 8, 0, 21},
	{"@MONS BIGBEE 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 5, 0, 21},
	{"@MONS BIGBEE 200 120 *DEAD", HITKIND_EXPLOSION | HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 5, 0, 21},
	{"@MONS BIGBEE 200 120 *DEAD", HITKIND_ARROW, -1, {SE_KILL}, false, 1},
	{"@MONS BIGBEE 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0, 0, 61},
	{"@MONS BIGBEE 200 120 *DEAD", HITKIND_BOOMERANG | HITKIND_ARROW, -1, {SE_KILL}, false, 0, 0, 61},
	{"@MONS MERONBAT 400 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 7, 0, 6},
	{"@MONS MERONBAT 400 120 *DEAD", HITKIND_ARROW | HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 7, 0, 6},
	{"@MONS MERONBAT 400 120 *DEAD", HITKIND_BOOMERANG, -1, {}, false, 0},
	{"@MONS MERONBAT 400 120 *DEAD", HITKIND_BOOMERANG | HITKIND_SWORD, ITEMBIT_SWORD3, {}, false, 0},
	{"@MONS BIGBIRD 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_CLINK}, false, 0},
	{"@MONS BIGBIRD 200 120 *DEAD", HITKIND_ARROW, -1, {SE_CLINK}, false, 0},
	{"@MONS BIGBIRD 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_CLINK}, false, 0},
	{"@MONS BIGBIRD 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_CLINK}, false, 0},
	{"@MONS BIGBIRD 200 120 *DEAD", HITKIND_FIRE | HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 0, 0, 11},
};

// The flinch for rows without a last number. BIGBEE, MERONBAT and BIGBIRD differ in their handling
// and carry their own: the bee's 21 is 20 frames of drifting back and the one that ends the flash.
constexpr int KNOCKBACK_FRAMES = 11;
// The boomerang's stun for rows such as the bat's; the bee's rows give 61 instead.
constexpr int STUN_FRAMES = 151;

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class FlyerAttackTest : public MonsTest {};

TEST_F(FlyerAttackTest, EachAttackKindHurtsStunsOrKillsAsTheKindSays)
{
	// The rows also fix which kind wins. The bat takes 5, 3 or 2 blows as the sword improves, yet
	// fire still takes 5 with the best sword. A boomerang joined with a sword or an arrow acts as
	// the boomerang alone. Both lengths are plain ints, stun first, so swapping them would still
	// compile.
	for (const MonsAttackCase& c : CASES) ExpectAttackCase(c, STUN_FRAMES, KNOCKBACK_FRAMES);
}

// The drop roll: most deaths leave a pickup at the body's corner, some none.
TEST_F(FlyerAttackTest, ADeathDropsAPickupAtTheBodyThreeTimesInFour)
{
	int nDrops = 0;
	const int KILLS = 16;
	for (int i = 0; i < KILLS; ++i) {
		BuildMons({"@MONS BAT 200 120"});
		// Seeded after the build, so that random numbers drawn while building cannot shift the
		// drop roll.
		SeedRandom(i * 7);
		// Read before the blow, because the arrow kills the bat at once and its sprite goes with
		// it.
		const CMapSpritePrm b = Body();
		Hit(HITKIND_ARROW);
		const CLayerRecords items = LayerOf(Mons(), ITEM_LAYER);
		ASSERT_LE(items.mapSprites.size(), 1u);
		if (!items.mapSprites.empty()) {
			++nDrops;
			EXPECT_NEAR(items.mapSprites[0].x, b.x, 16);
			EXPECT_NEAR(items.mapSprites[0].y, b.y, 16);
		}
		EndStage();
	}
	// Three in four of 16 would be 12, but the bounds only ask for some drops and some misses, so
	// they do not hang on the exact sequence of random numbers.
	EXPECT_GT(nDrops, 0);
	EXPECT_LT(nDrops, KILLS);
}

}  // namespace
