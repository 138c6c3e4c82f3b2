/*
 * Places treasure chests through script lines and checks their sprite, their touch tag and the
 * label they run. A test plays a stage, steps frames with a direction held, then reads back the
 * chest's layer in the effect process, the tag found by name and the script variable the label
 * adds to. The last test calls Create directly inside a chosen process, to see it refuse when work
 * area or sprites run short.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/game/objects/doors/treasure.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/fieldobjecttest.h"

namespace {

using TreasureTest = FieldObjectTest;

constexpr int CHEST_LAYER = 9;

// The chest's current picture column; at() throws if the layer holds no sprite, so a missing chest
// fails the test.
uint16_t ChestU()
{
	return FieldObjectTest::Layer(FieldObjectTest::Effect(), CHEST_LAYER).sprites.at(0).u;
}

TEST_F(TreasureTest, AChestIsShutOrOpenAsItsLineSays)
{
	for (const char* pFlags : {"", "BIT(0)"}) {
		SCOPED_TRACE(pFlags);
		Fresh();
		// The fraction in 100.8 is dropped: the sprite is expected at x 100.
		const std::string line = std::string("@EFFECT TREASURE 100.8 60 GOLDBOX ") + pFlags;
		Play({line.c_str(), "@PLAYER POS 400 400 VEC_D"});
		const CObjectLayer layer = Layer(Effect(), CHEST_LAYER);
		ASSERT_EQ(layer.sprites.size(), 1u);
		const CMapSpritePrm& c = layer.sprites[0];
		EXPECT_EQ(c.x, 100);
		EXPECT_EQ(c.y, 60);
		EXPECT_EQ(c.bank, 1);
		EXPECT_EQ(c.u, pFlags[0] ? 144 : 128);
		EXPECT_EQ(c.v, 32);
		EXPECT_EQ(c.w, 16);
		EXPECT_EQ(c.h, 16);
		const CHitTag* pTag = FindTagByName("GOLDBOX");
		ASSERT_NE(pTag, nullptr);
		EXPECT_EQ(pTag->nId, 1);
		EXPECT_EQ(pTag->nMsg, HITTAG_NO_MSG);  // touched from any side
		// The tag covers 16 x 16 pixels from (100, 60), so 115 and 75 are the last inside and 116
		// and 76 the first outside.
		EXPECT_EQ(FindTagInRect(100, 60, 1, 1), pTag);
		EXPECT_EQ(FindTagInRect(115, 75, 1, 1), pTag);
		EXPECT_EQ(FindTagInRect(116, 75, 1, 1), nullptr);
		EXPECT_EQ(FindTagInRect(115, 76, 1, 1), nullptr);
	}
}

TEST_F(TreasureTest, TouchedFromAnySideAChestOpensInTheSameFrameAndRunsItsLabelOnce)
{
	// The chest at (100, 60); the hero walks into it from below, above, left and right.
	const struct {
		const char* pPos;
		uint32_t nHeld;
	} sides[] = {
		{"@PLAYER POS 108 110 VEC_U", CTLBIT_UP},
		{"@PLAYER POS 108 30 VEC_D", CTLBIT_DOWN},
		{"@PLAYER POS 80 76 VEC_R", CTLBIT_RIGHT},
		{"@PLAYER POS 135 76 VEC_L", CTLBIT_LEFT},
	};
	for (const auto& c : sides) {
		SCOPED_TRACE(c.pPos);
		Fresh();
		// The label adds instead of setting, so a second run would leave 2 in the variable.
		Play({"@EFFECT TREASURE 100 60 GOLDBOX", c.pPos}, {"*GOLDBOX", "@ADD WVAR00 1", "@ENDEVENT"});
		int nTouch = 0;
		// Stops in the very frame the hero is first blocked, so the checks below see that frame's
		// state; nTouch stays 0 if that never happens.
		for (int i = 1; i <= 60 && !nTouch; ++i) {
			Frames(1, c.nHeld);
			if (gPLAYER.bBlocked) nTouch = i;
		}
		ASSERT_GT(nTouch, 0);
		// The chest steps after the hero: it opens in the frame of the touch.
		EXPECT_EQ(ChestU(), 144);
		EXPECT_TRUE(IsEvent());
		EXPECT_GT(FramesUntil(0, 10), 0);
		// Walking into it again opens nothing more; it stays in the way.
		const int32_t x = Px(), y = Py();
		Frames(60, c.nHeld);
		EXPECT_EQ(ScrGetWvar(0), 1);
		EXPECT_EQ(Px(), x);
		EXPECT_EQ(Py(), y);
		EXPECT_EQ(FindTagByName("GOLDBOX")->nFlags & TAGFLAG_TOUCHED, 0u);
	}
}

TEST_F(TreasureTest, AnOpenChestRunsNoLabel)
{
	Play({"@EFFECT TREASURE 100 60 GOLDBOX BIT(0)", "@PLAYER POS 108 110 VEC_U"},
		{"*GOLDBOX", "@ADD WVAR00 1", "@ENDEVENT"});
	EXPECT_EQ(FramesUntil(0, 60, CTLBIT_UP), -1);
	EXPECT_FALSE(IsEvent());
	EXPECT_EQ(FindTagByName("GOLDBOX")->nFlags, 0u);
}

TEST_F(TreasureTest, AChestNeedsRoomInItsTaskAndItsSpritePool)
{
	Play({"@PLAYER POS 400 400 VEC_D"});
	// The map's process keeps work areas too small for a chest.
	CAssertCapture asserts;
	EXPECT_EQ(In(Find("P_MAP"), [] { return CTreasure::Create(100, 60, "GOLDBOX", 0); }), nullptr);
	EXPECT_TRUE(asserts.Has("sizeof(CTreasure)<GOS.GetContext()->GetTcbWorkSize()"));
	SpriteHog hog(Effect());
	// Taken after the hog has its sprites, so equal usage later means the failed Create kept
	// nothing.
	const Usage before = UsageOf(Effect());
	EXPECT_EQ(In(Effect(), [] { return CTreasure::Create(100, 60, "GOLDBOX", 0); }), nullptr);
	Frame();
	EXPECT_EQ(UsageOf(Effect()), before);
	EXPECT_EQ(FindTagByName("GOLDBOX"), nullptr);
}

}  // namespace
