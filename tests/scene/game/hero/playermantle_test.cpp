#include <gtest/gtest.h>

#include <vector>

#include "scene/game/hero/playermantle.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/armstest.h"

namespace {


// The hero at (100, 100) with its cape.
class MantleTest : public ArmsTest {
protected:
	static const CMapSpritePrm& Cape() { return gPLAYER.pMantle->pSprite->cPrm; }
	// The layer of P_PLAYER2 the cape is drawn in, -1 for none.
	static int DrawnLayer()
	{
		int nFound = -1;
		for (int nLayer : {5, 9})
			for (const CMapSpritePrm& s : Drawn("P_PLAYER2", nLayer).mapSprites)
				if (s.v == 240 && s.u >= 192) nFound = nLayer;
		return nFound;
	}
};

// Behind the hero, against its facing; over the body (layer 5) facing up or
// right, under it (layer 9) facing down or left, and behind the item-get pose.
TEST_F(MantleTest, TheCapeHangsAgainstTheFacing)
{
	const struct {
		int nDir;
		uint32_t nState;
		uint16_t u;
		int16_t ox, oy;
		int nLayer;
	} cases[] = {
		{DIRVEC_D, 0, 192, -7, -22, 9},
		{DIRVEC_U, 0, 208, -7, -14, 5},
		{DIRVEC_L, 0, 224, 1, -18, 9},
		{DIRVEC_R, 0, 240, -15, -18, 5},
		{DIRVEC_D, PLAYER_ITEM_GET, 240, -15, -18, 9},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nDir * 100 + c.nState);
		PlaceHero(POS_LINES[c.nDir]);
		gPLAYER.SetState(c.nState);
		Frame();
		EXPECT_EQ(Cape().x, 100);
		EXPECT_EQ(Cape().y, 100);
		EXPECT_EQ(Cape().u, c.u);
		EXPECT_EQ(Cape().v, 240);
		EXPECT_EQ(Cape().w, 16);
		EXPECT_EQ(Cape().h, 16);
		EXPECT_EQ(Cape().ox, c.ox);
		EXPECT_EQ(Cape().oy, c.oy);
		EXPECT_EQ(DrawnLayer(), c.nLayer);
		EndStage();
	}
}

TEST_F(MantleTest, TheCapeRisesWithTheJumpAndBlinksWithTheBody)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	Press(CTLBIT_C);
	Frames(2);  // 3 pixels up
	ASSERT_EQ(gPLAYER.pSprite->cPrm.oy, -3);
	EXPECT_EQ(Cape().y, 97);
	Frames(20);
	EXPECT_EQ(Cape().y, 100);
	gPLAYER.nInvincible = 20;
	for (int i = 0; i < 12; ++i) {
		Frame();
		EXPECT_EQ((Cape().flags & SPR_HIDE) != 0, (gPLAYER.pSprite->cPrm.flags & SPR_HIDE) != 0) << i;
	}
}

TEST_F(MantleTest, ACapeThatCannotHaveItsPartsLeavesNothing)
{
	BuildStage();
	ExpectNothingLeft(0, false, [] { return CMantle::Create(&gPLAYER); });
	ExpectNothingLeft(1, true, [] { return CMantle::Create(&gPLAYER); });
}

}  // namespace
