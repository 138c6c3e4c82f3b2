/*
 * Checks a signboard's picture and area, who can read it, how it treats messages, and what is left
 * when it cannot be made. Reading is seen through a script label with the sign's name that adds 1
 * to a variable, so the variable counts the readings.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/game/objects/people/signboard.h"
#include "tests/fixtures/fieldobjecttest.h"

namespace {

using SignboardTest = FieldObjectTest;

TEST_F(SignboardTest, ASignStandsWithItsPictureAndTaggedArea)
{
	Play({"@MONS SIGNBOARD 100.5 60 ROADSIGN BIT(3)", "@PLAYER POS 400 400 VEC_D"});
	const CObjectLayer layer = Layer(Mons(), 9);
	ASSERT_EQ(layer.sprites.size(), 1u);
	const CMapSpritePrm& c = layer.sprites[0];
	EXPECT_EQ(c.x, 100);
	EXPECT_EQ(c.y, 60);
	EXPECT_EQ(c.bank, 2);
	EXPECT_EQ(c.u, 192);
	EXPECT_EQ(c.v, 192);
	EXPECT_EQ(c.w, 16);
	EXPECT_EQ(c.h, 16);
	const CHitTag* pTag = FindTagByName("ROADSIGN");
	ASSERT_NE(pTag, nullptr);
	EXPECT_EQ(pTag->nId, 0);
	EXPECT_EQ(pTag->nMsg, 0);
	// The area: 16 x 18 from four pixels above the picture.
	const struct {
		float x, y;
		bool bIn;
	} probes[] = {{100, 56, true}, {115, 73, true}, {99, 60, false}, {100, 55, false}, {116, 60, false}, {100, 74, false}};
	// Each probe is one pixel: (115, 73) is the last inside, as 100 + 16 = 116 and 56 + 18 = 74
	// are already outside.
	for (const auto& c : probes) EXPECT_EQ(FindTagInRect(c.x, c.y, 1, 1) == pTag, c.bIn) << c.x << "," << c.y;
}

TEST_F(SignboardTest, OnlyAHeroBelowItReadsIt)
{
	// The sign at (100, 60); the hero walks into it from below facing up,
	// from above facing down, from the left and from the right.
	const struct {
		const char* pPos;
		uint32_t nHeld;
		bool bReads;
	} cases[] = {
		{"@PLAYER POS 108 110 VEC_U", CTLBIT_UP, true},
		{"@PLAYER POS 108 30 VEC_D", CTLBIT_DOWN, false},
		{"@PLAYER POS 80 65 VEC_R", CTLBIT_RIGHT, false},
		{"@PLAYER POS 135 65 VEC_L", CTLBIT_LEFT, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pPos);
		Fresh();
		Play({"@MONS SIGNBOARD 100 60 ROADSIGN", c.pPos}, {"*ROADSIGN", "@ADD WVAR00 1", "@ENDEVENT"});
		const int nFrames = FramesUntilEvent(60, c.nHeld);
		EXPECT_EQ(nFrames > 0, c.bReads) << nFrames;
		// With the key let go, a started event has time to finish; a value of exactly 1 then shows
		// that the label ran once.
		Frames(40);
		EXPECT_EQ(ScrGetWvar(0), c.bReads ? 1 : 0);
		EXPECT_FALSE(IsEvent());
		EXPECT_EQ(FindTagByName("ROADSIGN")->nFlags & TAGFLAG_TOUCHED, 0u);
	}
}

TEST_F(SignboardTest, ItFacesDownWhateverAMessageSays)
{
	Play({"@MONS SIGNBOARD 100 60 ROADSIGN", "@PLAYER POS 400 400 VEC_D"});
	EXPECT_EQ(Run("@EFFECT SENDMSG ROADSIGN BIT(5) VEC_R"), 1);
	// Proves that the message arrived; without this the check after the frame would pass even if
	// nothing had been sent.
	EXPECT_EQ(FindTagByName("ROADSIGN")->nMsg, DIRVEC_R);
	Frame();
	EXPECT_EQ(FindTagByName("ROADSIGN")->nMsg, DIRVEC_D);
}

TEST_F(SignboardTest, ASignWithoutANameSaysNothingAndAFullPoolMakesNone)
{
	// The same place and key as the hero who reads the named sign above.
	Play({"@MONS SIGNBOARD 100 60 \"\"", "@PLAYER POS 108 110 VEC_U"});
	Frames(40, CTLBIT_UP);
	EXPECT_FALSE(IsEvent());
	SpriteHog hog(Mons());
	// Counted after the hog has taken the sprites, so its own share is in both counts.
	const Usage before = UsageOf(Mons());
	EXPECT_EQ(In(Mons(), [] { return CSignboard::Create(200, 60, "OTHER", 0); }), nullptr);
	Frame();
	EXPECT_EQ(UsageOf(Mons()), before);
	EXPECT_EQ(FindTagByName("OTHER"), nullptr);
}

}  // namespace
