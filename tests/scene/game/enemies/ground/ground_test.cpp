#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "system/gamedata/gamedata.h"
#include "tests/monstest.h"

namespace {

// What the first hit of an attack does to a ground enemy at full life, and
// how many such hits, each after the answer to the one before, kill it (0: none).
struct GroundAttackCase {
	const char* pLine;
	uint32_t nKind;
	int32_t nSwordBit;  // an owned sword, or -1
	std::vector<int> firstSounds;
	bool bFlashes;
	int nHitsToKill;
};

const GroundAttackCase GROUND_CASES[] = {
	{"@MONS BUG 200 120", HITKIND_SWORD, -1, {SE_MONS_HURT}, true, 2},
	{"@MONS BUG 200 120", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_MONS_DEATH}, false, 1},
	{"@MONS BUG 200 120", HITKIND_ARROW, -1, {SE_MONS_HURT}, true, 2},
	{"@MONS BUG 200 120", HITKIND_FIRE, -1, {SE_MONS_HURT}, true, 2},
	{"@MONS BUG 200 120", HITKIND_BOOMERANG, -1, {SE_MONS_DEATH, SE_MONS_DEATH}, false, 0},
	{"@MONS SPIDER 200 120", HITKIND_SWORD, -1, {SE_MONS_HURT}, true, 3},
	{"@MONS SPIDER 200 120", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_MONS_DEATH}, false, 1},
	{"@MONS SPIDER 200 120", HITKIND_ARROW, -1, {SE_MONS_HURT}, true, 3},
	{"@MONS SPIDER 200 120", HITKIND_EXPLOSION, -1, {SE_MONS_HURT}, true, 3},
	{"@MONS SPIDER 200 120", HITKIND_BOOMERANG, -1, {SE_MONS_DEATH}, false, 0},
	{"@MONS BIGSPIDER 200 120", HITKIND_SWORD, -1, {SE_MONS_HURT}, true, 4},
	{"@MONS BIGSPIDER 200 120", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_MONS_HURT}, true, 2},
	{"@MONS BIGSPIDER 200 120", HITKIND_ARROW, -1, {SE_MONS_HURT}, true, 4},
	{"@MONS BIGSPIDER 200 120", HITKIND_BOOMERANG, -1, {SE_MONS_CLINK}, false, 0},
};

// Longer than any answer: a stun, a knock-back until a hop lands.
constexpr int GROUND_WAIT_STUN = 160;
constexpr int GROUND_WAIT_HURT = 40;

class GroundAttackTest : public MonsTest {};

TEST_F(GroundAttackTest, EachAttackKindHurtsStunsClinksOrKillsAsTheKindSays)
{
	for (const GroundAttackCase& c : GROUND_CASES) {
		SCOPED_TRACE(std::string(c.pLine) + " kind " + std::to_string(c.nKind));
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		BuildMons({c.pLine});
		Hit(c.nKind);
		EXPECT_EQ(SoundsPlayed(), c.firstSounds);
		int nHits = 1;
		if (Bodies()) {
			EXPECT_EQ(IsFlashing(), c.bFlashes);
			for (; Bodies() && nHits < 8; ++nHits) {
				Steps(c.nKind & HITKIND_BOOMERANG ? GROUND_WAIT_STUN : GROUND_WAIT_HURT);
				EXPECT_FALSE(IsFlashing());
				Hit(c.nKind);
			}
		}
		if (c.nHitsToKill == 0) {
			EXPECT_EQ(Bodies(), 1u);
		} else {
			EXPECT_EQ(nHits, c.nHitsToKill);
			EXPECT_EQ(Bodies(), 0u);
			EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
			EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
		}
		EndStage();
		gGAMEDATA.Item = 0;
	}
}

}  // namespace
