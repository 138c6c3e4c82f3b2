#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// The slimes there are, told by the width of their bodies.
struct SlimesSeen {
	int nKings, nBigs, nMids, nSmalls;
	bool operator==(const SlimesSeen&) const = default;
};

void PrintTo(const SlimesSeen& s, std::ostream* pOut)
{
	*pOut << s.nKings << " kings, " << s.nBigs << " big, " << s.nMids << " middle, " << s.nSmalls << " small";
}

// What the first blow of an attack does to a slime at full life; how many
// such blows, each after the answer to the one before, end it (0: it stays)
// and which slimes are left then.
struct SlimAttackCase {
	const char* pLine;
	int32_t nGroup;  // the hero's attacks, or the shield
	uint32_t nKind;
	int32_t nSwordBit;
	std::vector<int> firstSounds;
	bool bFlashes;
	int nBlowsToEnd;
	SlimesSeen cLeft;
};

constexpr uint32_t SLIM_SHIELD = HITKIND_HARD;
constexpr uint32_t SLIM_BASH = HITKIND_HARD | HITKIND_HEAVY;
constexpr int32_t SLIM_ATTACK = HITGROUP_ATTACK;
constexpr int32_t SLIM_SHIELD_GROUP = HITGROUP_SHIELD;
constexpr SlimesSeen SLIM_NONE = {0, 0, 0, 0};

const SlimAttackCase SLIM_CASES[] = {
	{"@MONS SLIM 200 120", SLIM_ATTACK, HITKIND_SWORD, -1, {SE_HIT}, true, 3, {0, 0, 2, 0}},
	{"@MONS SLIM 200 120", SLIM_ATTACK, HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 1, {0, 0, 2, 0}},
	{"@MONS SLIM 200 120", SLIM_ATTACK, HITKIND_ARROW, -1, {SE_HIT}, true, 3, {0, 0, 2, 0}},
	{"@MONS SLIM 200 120", SLIM_ATTACK, HITKIND_BOOMERANG, -1, {SE_HIT}, true, 3, {0, 0, 2, 0}},
	{"@MONS SLIM 200 120", SLIM_ATTACK, HITKIND_FIRE, -1, {SE_HIT}, true, 3, {0, 0, 2, 0}},
	{"@MONS SLIM 200 120", SLIM_SHIELD_GROUP, SLIM_SHIELD, -1, {}, false, 0, {0, 1, 0, 0}},
	{"@MONS SLIM 200 120", SLIM_SHIELD_GROUP, SLIM_BASH, -1, {SE_KILL}, false, 1, {0, 0, 0, 6}},
	{"@MONS SLIM 200 120 MID", SLIM_ATTACK, HITKIND_SWORD, -1, {SE_HIT}, true, 2, {0, 0, 0, 4}},
	{"@MONS SLIM 200 120 MID", SLIM_ATTACK, HITKIND_SWORD, ITEMBIT_SWORD2, {SE_HIT}, true, 1, {0, 0, 0, 4}},
	{"@MONS SLIM 200 120 MID", SLIM_ATTACK, HITKIND_BOOMERANG, -1, {SE_HIT}, true, 2, {0, 0, 0, 4}},
	{"@MONS SLIM 200 120 MID", SLIM_SHIELD_GROUP, SLIM_SHIELD, -1, {}, false, 0, {0, 0, 1, 0}},
	{"@MONS SLIM 200 120 MID", SLIM_SHIELD_GROUP, SLIM_BASH, -1, {SE_KILL}, false, 1, {0, 0, 0, 4}},
	{"@MONS SLIM 200 120 MIN", SLIM_ATTACK, HITKIND_SWORD, -1, {SE_KILL}, false, 1, SLIM_NONE},
	{"@MONS SLIM 200 120 MIN", SLIM_ATTACK, HITKIND_BOOMERANG, -1, {SE_KILL}, false, 1, SLIM_NONE},
	{"@MONS SLIM 200 120 MIN", SLIM_ATTACK, HITKIND_ARROW, -1, {SE_KILL}, false, 1, SLIM_NONE},
	{"@MONS SLIM 200 120 MIN", SLIM_SHIELD_GROUP, SLIM_BASH, -1, {}, false, 0, {0, 0, 0, 1}},
	{"@MONS SLIMKING 200 120", SLIM_ATTACK, HITKIND_SWORD, ITEMBIT_SWORD3, {}, false, 0, {1, 0, 0, 0}},
	{"@MONS SLIMKING 200 120", SLIM_ATTACK, HITKIND_ARROW, -1, {}, false, 0, {1, 0, 0, 0}},
	{"@MONS SLIMKING 200 120", SLIM_ATTACK, HITKIND_EXPLOSION, -1, {}, false, 0, {1, 0, 0, 0}},
	{"@MONS SLIMKING 200 120", SLIM_ATTACK, HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0, {1, 0, 0, 0}},
	{"@MONS SLIMKING 200 120", SLIM_SHIELD_GROUP, SLIM_BASH, -1, {}, false, 0, {1, 0, 0, 0}},
	// Fire hurts it: a middle slime comes off it with each blow.
	{"@MONS SLIMKING 200 120", SLIM_ATTACK, HITKIND_FIRE, -1, {SE_HIT}, true, 0, {1, 0, 1, 0}},
};

// Longer than any answer: a knock-back with the split after it, the king's shaking.
constexpr int SLIM_ANSWER = 30;
constexpr int SLIM_BLOWS_MAX = 8;

class SlimAttackTest : public MonsTest {
protected:
	static SlimesSeen Slimes()
	{
		SlimesSeen s = SLIM_NONE;
		for (const CMapSpritePrm& b : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites) {
			if (b.flags & SPR_ADD) continue;  // a shot
			s.nKings += b.w == 48;
			s.nBigs += b.w == 24;
			s.nMids += b.w == 16;
			s.nSmalls += b.w == 8;
		}
		return s;
	}
	// The first body is the slime under test as long as it lives.
	bool IsThere(uint16_t w) { return Bodies() && Body().w == w; }
	void Blow(const SlimAttackCase& c) { HitBody(Body(), c.nGroup, c.nKind); }

	void Expect(const SlimAttackCase& c)
	{
		SCOPED_TRACE(std::string(c.pLine) + " kind " + std::to_string(c.nKind));
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		BuildMons({c.pLine});
		const uint16_t w = Body().w;
		Blow(c);
		EXPECT_EQ(SoundsPlayed(), c.firstSounds);
		if (Bodies()) {
			EXPECT_EQ(IsFlashing(), c.bFlashes);
		}
		int nBlows = 1;
		if (c.nBlowsToEnd) {
			for (Steps(SLIM_ANSWER); IsThere(w) && nBlows < SLIM_BLOWS_MAX; ++nBlows) {
				Blow(c);
				Steps(SLIM_ANSWER);
			}
			EXPECT_EQ(nBlows, c.nBlowsToEnd);
		} else {
			Steps(SLIM_ANSWER);
			EXPECT_TRUE(IsThere(w));
		}
		EXPECT_EQ(Slimes(), c.cLeft);
		EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
		EndStage();
		gGAMEDATA.Item = 0;
	}
};

// Slimes are never stunned and drop nothing; every blow costs the damage it does.
TEST_F(SlimAttackTest, EachBlowKnocksBackSplitsBurstsOrLeavesTheSlimeAsTheKindSays)
{
	for (const SlimAttackCase& c : SLIM_CASES) Expect(c);
}

}  // namespace
