/*
 * Checks a named decoration whose option bits decide what destroys it, whether it is solid or can
 * be examined, and how it vanishes. Most tests build one named POT from a script line, then act on
 * it with an attack area, the hero or flags set straight on its tag. The outcome is read from
 * three places: the tag's name, which is lost once it is going, the script variable that its label
 * counts in, and its sprite. That variable outlives a stage, so loops set it back to 0 after each
 * pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/game/hero/player.h"
#include "scene/game/objects/decor/decomchr.h"
#include "system/control/controlid.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/objecttest.h"

namespace {

constexpr int DECO_LAYER = 10;
// "*POT" counts in WVAR00.
const std::initializer_list<const char*> POT_LABELS = {"*POT", "@ADD WVAR00 1", "@ENDEVENT"};

// The tag is looked up once, right after the build, because its name no longer finds it when the
// decoration is going. BuildPot must therefore run before a test uses pTag.
class DecoMchrTest : public ObjectTest {
protected:
	// A decoration named POT on cell (10, 10) with the options.
	void BuildPot(const char* pOptions, const char* pDir = "VEC_D", const char* pHero = HERO_AWAY)
	{
		line = std::string("@EFFECT DECOMCHR POT 10 10 ") + pDir + " (2,80,160,16,16) " + pOptions;
		Build(pHero, {line.c_str()}, POT_LABELS);
		pTag = FindTagByName("POT");
		ASSERT_NE(pTag, nullptr);
	}
	// The decoration is going: out of group 5 (no name finds it), blinking.
	static bool IsGoing() { return FindTagByName("POT") == nullptr; }
	size_t Shown() { return LayerOf(Effect(), DECO_LAYER).mapSprites.size(); }

	std::string line;
	CHitTag* pTag = nullptr;
};

TEST_F(DecoMchrTest, EachKindOfAttackDestroysOnlyTheDecorationsThatAskForIt)
{
	const struct {
		const char* pOptions;
		// The one kind that breaks it. 0 equals none of the kinds tried, so the BIT(6) row must
		// survive them all.
		uint32_t nBreaking;
	} CASES[] = {
		{"BIT(2)", HITKIND_EXPLOSION},
		{"BIT(3)", HITKIND_FIRE},
		{"BIT(4)", HITKIND_ARROW},
		{"BIT(5)", HITKIND_SWORD},
		{"BIT(6)", 0},
	};
	const uint32_t KINDS[] = {HITKIND_EXPLOSION, HITKIND_FIRE, HITKIND_ARROW, HITKIND_SWORD, HITKIND_THROWN};
	for (const auto& c : CASES) {
		for (uint32_t nKind : KINDS) {
			SCOPED_TRACE(std::string(c.pOptions) + " " + std::to_string(nKind));
			BuildPot(c.pOptions);
			{
				TestArea cAttack(164, 160, 4, 4, HITGROUP_ATTACK, nKind);
				Steps(4);
			}
			const bool bBreaks = nKind == c.nBreaking;
			EXPECT_EQ(IsGoing(), bBreaks);
			// The label runs once when it breaks and not at all otherwise.
			EXPECT_EQ(ScrGetWvar(0), bBreaks ? 1 : 0);
			EndStage();
			ScrSetWvar(0, 0);
		}
	}
}

TEST_F(DecoMchrTest, OnlyTheFrameAnAttackStartsToTouchCounts)
{
	BuildPot("BIT(5)");
	TestArea cSword(164, 160, 4, 4, HITGROUP_ATTACK, HITKIND_ARROW);
	Steps(3);
	// The area never leaves the decoration, so the changed kind brings no new touch. The same
	// sword would break a BIT(5) decoration if it arrived as one.
	cSword.cArea.nKind = HITKIND_SWORD;  // a sword where the arrow already touched
	Steps(3);
	EXPECT_FALSE(IsGoing());
}

TEST_F(DecoMchrTest, ItBlinksFor150FramesOrVanishesAtOnce)
{
	for (bool bAtOnce : {false, true}) {
		SCOPED_TRACE(bAtOnce);
		BuildPot(bAtOnce ? "BIT(6,21)" : "BIT(6)");
		pTag->nFlags |= TAGFLAG_MSG2;
		Step();  // read: the vanishing starts
		std::string seen;
		for (int i = 1; i <= 151; ++i) {
			Step();
			const CLayerRecords r = LayerOf(Effect(), DECO_LAYER);
			// One letter per frame: '-' without a sprite, 'h' hidden, 's' shown.
			seen += r.mapSprites.empty() ? '-' : (r.mapSprites[0].flags & SPR_HIDE ? 'h' : 's');
		}
		if (bAtOnce) {
			EXPECT_EQ(seen, std::string(151, '-'));
		} else {
			// Hidden on its 4th frame, shown on its 8th, ...; released on the 151st.
			std::string expected;
			// Frames 1 to 3 are shown, 4 to 7 hidden, 8 to 11 shown. Frame 150 is hidden, since
			// 150 / 4 = 37 is odd.
			for (int i = 1; i <= 150; ++i) expected += (i / 4) % 2 ? 'h' : 's';
			EXPECT_EQ(seen, expected + "-");
		}
		EXPECT_EQ(ScrGetWvar(0), 1);
		EndStage();
		ScrSetWvar(0, 0);
	}
}

TEST_F(DecoMchrTest, MessageTwoRemovesAnyMessageFourOnlyWhatAsksForIt)
{
	const struct {
		// TAGFLAG_MSG1 removes either decoration without running the label. TAGFLAG_MSG2 acts only
		// on the one with BIT(6), and there the label runs.
		const char* pOptions;
		uint32_t nFlag;
		bool bGoes;
		uint8_t nLabels;
	} CASES[] = {
		{"BIT(2)", TAGFLAG_MSG1, true, 0},
		{"BIT(6)", TAGFLAG_MSG1, true, 0},
		{"BIT(6)", TAGFLAG_MSG2, true, 1},
		{"BIT(2)", TAGFLAG_MSG2, false, 0},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pOptions + std::to_string(c.nFlag));
		BuildPot(c.pOptions);
		pTag->nFlags |= c.nFlag;
		Steps(3);
		EXPECT_EQ(IsGoing(), c.bGoes);
		EXPECT_EQ(ScrGetWvar(0), c.nLabels);
		EndStage();
		ScrSetWvar(0, 0);
	}
}

TEST_F(DecoMchrTest, ASolidExaminableOneAnswersAHeroFromTheSideItFacesAndStays)
{
	const struct {
		const char* pHero;
		uint32_t nPad;
		uint8_t nLabels;
	} CASES[] = {
		{"@PLAYER POS 168 200 VEC_U", CTLBIT_UP, 2},    // from below, which it faces
		{"@PLAYER POS 130 166 VEC_R", CTLBIT_RIGHT, 0}, // from the left
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pHero);
		BuildPot("BIT(0,1)", "VEC_D", c.pHero);
		EXPECT_EQ(pTag->nId, TAGID_PERSON);
		const int32_t x0 = Px(), y0 = Py();
		Steps(60, c.nPad);  // walks up to it and is stopped
		const int32_t nMoved = std::abs(Px() - x0) + std::abs(Py() - y0);
		// The cell starts at x 160 and ends at y 175, so the way to it is at most 30 pixels from
		// the left and about 24 from below. A hero that got 40 pixels far would have walked into
		// it.
		EXPECT_LT(nMoved, 40);
		Steps(4);
		Steps(30, c.nPad);  // away from it and back
		EXPECT_EQ(ScrGetWvar(0) >= 1, c.nLabels > 0);
		EXPECT_FALSE(IsGoing());
		EndStage();
		ScrSetWvar(0, 0);
	}
}

TEST_F(DecoMchrTest, WithoutOptionOneTheHeroWalksThroughUntilAMessageTouchesIt)
{
	BuildPot("BIT(1)", "VEC_D", "@PLAYER POS 168 200 VEC_U");
	// A disabled tag is not found by its place, but BuildPot did find it by name, which is how a
	// message can still reach it.
	EXPECT_EQ(TagAt(166, 158), nullptr);  // disabled: neither solid nor touched
	pTag->nFlags |= TAGFLAG_TOUCHED;      // a message finds it by name
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(TagAt(166, 158), pTag);  // the flags cleared, its tag is enabled
}

TEST_F(DecoMchrTest, TheHintLensTintsWhatCanBeDestroyedInItsColourFromTheStart)
{
	const struct {
		const char* pOptions;
		bool bLens;
		uint32_t nRgb;
		bool bTinted;
	} CASES[] = {
		{"BIT(4)", true, 0x00FF00, true},
		{"BIT(3)", true, 0xFF0000, true},
		{"BIT(2,5)", true, 0x0000FF, true},
		{"BIT(6)", true, 0xFFFF00, true},
		{"BIT(0)", true, 0, false},
		{"BIT(4)", false, 0, false},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pOptions);
		// Set before the build, because the lens counts only when the decoration is made; the end
		// of this test gains it later and expects no tint.
		gGAMEDATA.Item = c.bLens ? 1 << ITEMBIT_HINT_LENS : 0;
		BuildPot(c.pOptions);
		uint32_t nLow = 255, nHigh = 0;
		for (int i = 0; i < 70; ++i) {
			Step();
			const CMapSpritePrm s = SpriteOf(Effect(), DECO_LAYER);
			EXPECT_EQ((s.flags & SPR_COLOR) != 0, c.bTinted);
			if (!c.bTinted) continue;
			// The low 24 bits hold the colour and the top byte the strength of the tint: green at
			// full pulse is 0xA000FF00, with 0xA0 = 160.
			EXPECT_EQ(s.color & 0xFFFFFF, c.nRgb);
			nLow = std::min(nLow, s.color >> 24);
			nHigh = std::max(nHigh, s.color >> 24);
		}
		if (c.bTinted) {
			// 70 frames are enough to see both ends of the pulse; one unit of slack allows for
			// rounding.
			EXPECT_LE(nLow, 1u);  // the pulse between 0 and 160
			EXPECT_GE(nHigh, 159u);
			EXPECT_LE(nHigh, 160u);
		}
		EndStage();
	}
	// The items are global, so the lens has to be taken away before the next build.
	gGAMEDATA.Item = 0;
	BuildPot("BIT(4)");
	gGAMEDATA.Item = 1 << ITEMBIT_HINT_LENS;  // gained later
	Steps(10);
	EXPECT_EQ(SpriteOf(Effect(), DECO_LAYER).flags & SPR_COLOR, 0u);
}

TEST_F(DecoMchrTest, AFullPoolLeavesNothingOfTheDecoration)
{
	BuildPot("BIT(0)");
	// Both counts are taken with POT in place and before the pool is filled, so they must come out
	// the same once the fillers are back.
	const int nTasks = Effect()->cTaskPool.GetLiveCount();
	const int nSprites = Effect()->cSpriteMgr.GetFreeCount();
	CAssertCapture asserts;
	FillPool(Effect());
	{
		CContextScope scope(Effect());
		CDecoMchr::Create("JAR", 20, 20, 0, 2, 80, 160, 16, 16, 1);
	}
	GiveBack(Effect());
	Step();
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_EQ(Effect()->cSpriteMgr.GetFreeCount(), nSprites);
	EXPECT_EQ(FindTagByName("JAR"), nullptr);
}

}  // namespace
