#include <gtest/gtest.h>

#include <vector>

#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/monstest.h"

namespace {

// The frames a knock-back flashes after the blow: the counter steps by the
// pace and the frame whose first step passes the end is the plain one.
int KnockBackFrames(int nEnd, int nPace)
{
	return (nEnd - 1) / nPace + 1;
}

class MonsKnockBackTest : public MonsTest {
protected:
	static void NoMap() {}
	static void Pond() { Fill(3, 2, 9, 7, CHIP_WATER); }
	// A part of a body of layer 8 (the shots are drawn additive) still flashes.
	static bool IsAnyPartFlashing()
	{
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (!(s.flags & SPR_ADD) && (s.flags & SPR_COLOR)) return true;
		return false;
	}
};

constexpr int LURKER_UP_FRAMES = 13;  // from the quake until it is among the enemies
constexpr int WIZARD_SOLID_FROM = 97;  // it condenses out of its shimmer

TEST_F(MonsKnockBackTest, EachKindFlashesUntilTheCounterStepsPastItsRowsEnd)
{
	const struct {
		const char* pLine;
		void (*pMap)();
		int nReadyFrames;  // stepped before the blow, for a kind that is not yet there
		bool bQuake;
		int32_t nGroup;  // the blow's; the eye is pushed back by the shield only, unflashing
		uint32_t nKind;
		int nEnd, nPace;  // the row's knock-back
	} CASES[] = {
		{"@MONS BIGBEE 200 120", &NoMap, 0, false, HITGROUP_ATTACK, HITKIND_SWORD, 20, 1},
		{"@MONS OCTOPUS 200 120", &NoMap, 0, false, HITGROUP_ATTACK, HITKIND_SWORD, 10, 2},
		{"@MONS SKELETONHEAD 200 120", &NoMap, 12, false, HITGROUP_ATTACK, HITKIND_SWORD, 10, 2},
		{"@MONS DEMOEYE 100 80", &NoMap, 12, false, HITGROUP_SHIELD, HITKIND_HARD, 10, 2},
		{"@MONS BIGSPIDER 200 120", &NoMap, 0, false, HITGROUP_ATTACK, HITKIND_SWORD, 10, 1},
		{"@MONS WATERHISOMO 96 80", &Pond, 0, true, HITGROUP_ATTACK, HITKIND_SWORD, 10, 1},
		{"@MONS SLIM 200 120", &NoMap, 0, false, HITGROUP_ATTACK, HITKIND_SWORD, 10, 1},
		// Kinds of many parts, each of which flashes: the wizard's rows, the mask's face.
		{"@MONS WIZARD 200 100", &NoMap, WIZARD_SOLID_FROM, false, HITGROUP_ATTACK, HITKIND_SWORD, 10, 2},
		{"@MONS DEMOMASK 200 120", &NoMap, 0, false, HITGROUP_ATTACK, HITKIND_SWORD, 10, 1},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pLine);
		BuildMons({c.pLine}, c.pMap);
		Steps(c.nReadyFrames);
		if (c.bQuake) {
			StartJishin(2);
			Steps(LURKER_UP_FRAMES);
		}
		const size_t nBodies = Bodies();
		HitBody(Body(), c.nGroup, c.nKind);
		const int nFrames = KnockBackFrames(c.nEnd, c.nPace);
		// Without the flash, the knock-back shows in the body's moves.
		const bool bFlash = c.nGroup != HITGROUP_SHIELD;
		for (int i = 1; i <= nFrames; ++i) {
			const CMapSpritePrm b = Body();
			Step();
			if (bFlash) ASSERT_TRUE(IsFlashing()) << i;
			else ASSERT_NE(Body().x, b.x) << i;
		}
		const CMapSpritePrm b = Body();
		Step();
		if (bFlash) EXPECT_FALSE(IsAnyPartFlashing());
		else EXPECT_EQ(Body().x, b.x);
		EXPECT_EQ(Bodies(), nBodies);
		EndStage();
	}
}

}  // namespace
