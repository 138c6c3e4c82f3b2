#include <gtest/gtest.h>

#include "scene/game/map/direction.h"
#include "scene/game/objects/hazards/jamar.h"
#include "tests/fixtures/hazardtest.h"

namespace {


class JamarTest : public HazardTest {};

TEST_F(JamarTest, ItSlidesAPixelAFrameAndTurnsBackAtWhatStandsInItsWay)
{
	enum What { WALL, PIT, WARP, TAGGED, EDGE, NONE };
	struct Case {
		What what;
		const char* pLine;
		int nTurnX, nTurnY;  // where it stands in the frame it turns
		int nAfter;          // frames to that
	};
	// From (160, 160), one pixel on when the stage is placed; the obstacle's
	// cell is (12, 10) right of it, (10, 12) below.
	const Case CASES[] = {
		{WALL, "@MONS JAMAR 160 160 3", 179, 160, 18},   // its 8 x 8 probes a pixel beyond: x + 12 meets 192
		{WALL, "@MONS JAMAR 160 160 0", 160, 179, 18},
		{PIT, "@MONS JAMAR 160 160 3", 183, 160, 22},    // its middle (x + 8) on the cell
		{WARP, "@MONS JAMAR 160 160 0", 160, 183, 22},
		{TAGGED, "@MONS JAMAR 160 160 3", 176, 160, 15},  // its 16 x 16 meets the tag at 192
		{EDGE, "@MONS JAMAR 8 160 2", -4, 160, 11},       // its 8 x 8 at x + 4 stays on the map
	};
	for (const Case& c : CASES) {
		SCOPED_TRACE(c.pLine);
		SCOPED_TRACE(c.what);
		const bool bDown = c.nTurnY != 160;
		BuildHazard(c.pLine, [&] {
			const int cx = bDown ? 10 : 12, cy = bDown ? 12 : 10;
			if (c.what == WALL) MapB.SetChip(CHIP_WALL, cx, cy);
			if (c.what == PIT) MapB.SetChip(CHIP_PIT, cx, cy);
			if (c.what == WARP) MapB.SetChip(CHIP_WARP, cx, cy);
		});
		std::unique_ptr<TestArea> pTagged;
		if (c.what == TAGGED) pTagged = std::make_unique<TestArea>(192.f, 160.f, 16.f, 16.f, HITGROUP_TAGGED, 0, 2);
		Steps(c.nAfter);
		EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(c.nTurnX, c.nTurnY));
		Step();  // blocked: it stays and turns
		EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(c.nTurnX, c.nTurnY));
		Step();
		const int nBack = c.what == EDGE ? 1 : -1;
		EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(c.nTurnX + (bDown ? 0 : nBack), c.nTurnY + (bDown ? nBack : 0)));
		pTagged.reset();
		EndStage();
	}
}

TEST_F(JamarTest, ADirectionOutsideTheFourStaysWhereItIs)
{
	BuildHazard("@MONS JAMAR 160 160 7");
	Steps(10);
	EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(160, 160));
	const CMapSpritePrm s = SpriteOf(Mons(), HAZARD_LAYER);
	EXPECT_EQ(s.bank, 2);
	EXPECT_EQ(s.u, 224);
	EXPECT_EQ(s.v, 176);
	EXPECT_EQ(s.w, 16);
}

TEST_F(JamarTest, ItsMiddleHurtsTheHeroAndABlowOnItDoesNothing)
{
	BuildHazard("@MONS JAMAR 160 160 7");
	EXPECT_NE(Felt(171, 171, 1, 1), 0u);  // its 8 x 8 at (164, 164)
	EXPECT_NE(Felt(164, 164, 1, 1), 0u);
	EXPECT_EQ(Felt(160, 160, 4, 4), 0u);
	EXPECT_EQ(Felt(172, 172, 4, 4), 0u);
	{
		TestArea cSword(166, 166, 4, 4, HITGROUP_ATTACK, HITKIND_SWORD);
		Steps(3);
		EXPECT_EQ(cSword.cArea.nKindRecv & HITKIND_HARD, HITKIND_HARD);
	}
	EXPECT_EQ(At(HAZARD_LAYER), std::make_pair(160, 160));
	EXPECT_TRUE(IsMonsInRect(164, 164, 8, 8));
}

TEST_F(JamarTest, MadeWithAFullPoolNothingIsLeft)
{
	for (Full f : {SPRITES, TASKS}) {
		Build("@PLAYER POS 40 40 VEC_D", {});
		ExpectBacksOut(f, [] { CJamar::Create(160, 160, 0); });
		EndStage();
	}
}

}  // namespace
