#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/game/objects/people/npc.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/fieldobjecttest.h"

namespace {

using NpcTest = FieldObjectTest;

constexpr int PERSON_LAYER = 9;

CNpc* MakeNpc(int nType, float x, float y, const char* pName, int nDir, int nFlags)
{
	return FieldObjectTest::In(FieldObjectTest::Mons(), [&] { return CNpc::Create(nType, x, y, pName, nDir, nFlags); });
}

void ExpectCell(const CMapSpritePrm& c, uint8_t nBank, uint16_t u, uint16_t v, uint16_t w, uint16_t h)
{
	EXPECT_EQ(c.bank, nBank);
	EXPECT_EQ(c.u, u);
	EXPECT_EQ(c.v, v);
	EXPECT_EQ(c.w, w);
	EXPECT_EQ(c.h, h);
}

void ExpectRect(const CHitArea& a, float x, float y, float w, float h)
{
	EXPECT_FLOAT_EQ(a.x, x);
	EXPECT_FLOAT_EQ(a.y, y);
	EXPECT_FLOAT_EQ(a.w, w);
	EXPECT_FLOAT_EQ(a.h, h);
}

TEST_F(NpcTest, APersonShowsItsLookAndFacingWithItsShadowAndTwoAreas)
{
	Play({"@PLAYER POS 400 400 VEC_D"});
	// The look's corner, and each facing's frame from it: down and up in the
	// first column, left and right in the second.
	const struct {
		int nType;
		uint16_t u, v;
	} looks[] = {{0, 0, 0}, {1, 64, 0}, {2, 128, 0}, {3, 192, 0}, {4, 0, 96}, {5, 0, 144}};
	const struct {
		int nDir;
		uint16_t du, dv;
	} facings[] = {{DIRVEC_D, 0, 0}, {DIRVEC_U, 0, 24}, {DIRVEC_L, 32, 0}, {DIRVEC_R, 32, 24}};
	for (const auto& look : looks) {
		for (const auto& f : facings) {
			SCOPED_TRACE(look.nType * 10 + f.nDir);
			CNpc* p = MakeNpc(look.nType, 100.7f, 60.2f, "ANNA", f.nDir, NPC_STAND | NPC_NO_TURN);
			ASSERT_NE(p, nullptr);
			const CMapSpritePrm body = Layer(Mons(), PERSON_LAYER).sprites.back();
			EXPECT_EQ(body.x, 100);
			EXPECT_EQ(body.y, 60);
			EXPECT_EQ(body.flags, 0u);
			ExpectCell(body, 2, look.u + f.du, look.v + f.dv, 16, 24);
			const CMapSpritePrm shadow = Layer(Mons(), SHADOW_LAYER).sprites.back();
			EXPECT_EQ(shadow.x, 100);
			EXPECT_EQ(shadow.y, 60);  // until the first step places it
			EXPECT_EQ(shadow.flags, SPR_ALPHA);
			EXPECT_EQ(shadow.alpha, 128);
			ExpectCell(shadow, 1, 96, 40, 16, 8);

			EXPECT_TRUE(CHitArea::IsGroup(&p->cHitArea, HITGROUP_TAGGED));
			EXPECT_EQ(p->cHitArea.nKind, 0u);  // the hero's shots pass
			ExpectRect(p->cHitArea, 96, 56, 24, 22);
			const CHitTag* pTag = CHitArea::GetTag(&p->cHitArea);
			ASSERT_NE(pTag, nullptr);
			EXPECT_EQ(pTag->nId, 0);
			EXPECT_STREQ(pTag->szName, "ANNA");
			EXPECT_EQ(pTag->nMsg, f.nDir);
			EXPECT_TRUE(CHitArea::IsGroup(&p->cNearArea, HITGROUP_NEUTRAL));
			EXPECT_EQ(p->cNearArea.nKind, 0u);
			ExpectRect(p->cNearArea, 68, 28, 80, 88);

			// Its first step places the shadow under it; the eighth shows the other walking frame.
			Frame();
			EXPECT_EQ(p->pShadow->cPrm.y, 80);
			Frames(7);
			EXPECT_EQ(p->nCount, 8);
			ExpectCell(p->pSprite->cPrm, 2, look.u + f.du + 16, look.v + f.dv, 16, 24);
		}
	}
}

TEST_F(NpcTest, AnUnknownLookMakesNothingAndAFacingOfNoWordFacesDown)
{
	Play({"@PLAYER POS 400 400 VEC_D"});
	const Usage before = UsageOf(Mons());
	CAssertCapture asserts;
	EXPECT_EQ(MakeNpc(NPC_TYPE_MAX, 100, 60, "X", DIRVEC_D, 0), nullptr);
	EXPECT_TRUE(asserts.Has("type<NPC_TYPE_MAX"));
	EXPECT_EQ(MakeNpc(-1, 100, 60, "X", DIRVEC_D, 0), nullptr);
	EXPECT_EQ(UsageOf(Mons()), before);
	// The line's facing word is not a direction.
	EXPECT_EQ(Run("@MONS NPC 1 100 60 BOB VEC_X BIT(0)"), 1);
	EXPECT_EQ(FindTagByName("BOB")->nMsg, DIRVEC_D);
}

TEST_F(NpcTest, APersonBacksOutWhenItsProcessHasNoSpriteLeft)
{
	Play({"@PLAYER POS 400 400 VEC_D"});
	SpriteHog hog(Mons());
	const Usage before = UsageOf(Mons());
	EXPECT_EQ(MakeNpc(0, 100, 60, "X", DIRVEC_D, 0), nullptr);
	Frame();
	EXPECT_EQ(UsageOf(Mons()), before);
	EXPECT_EQ(FindTagByName("X"), nullptr);
}

TEST_F(NpcTest, AWalkingPersonStepsAPixelEveryFourFramesAndTurnsEvery128)
{
	Play({"@PLAYER POS 100 100 VEC_D"});
	CNpc* p = MakeNpc(2, 800, 800, "KID", DIRVEC_R, 0);
	int nTurns = 0;
	for (int nStep = 1; nStep <= 1024; ++nStep) {
		const int16_t x = p->pSprite->cPrm.x, y = p->pSprite->cPrm.y;
		const int32_t nDir = p->nDir;
		Frame();
		ASSERT_EQ(p->nCount, nStep);
		ASSERT_EQ(p->cHitArea.pTag->nMsg, p->nDir);
		if (p->nDir != nDir) ++nTurns;
		ASSERT_TRUE(p->nDir == nDir || nStep % 128 == 0) << nStep;
		const int dx = p->pSprite->cPrm.x - x, dy = p->pSprite->cPrm.y - y;
		if (nStep % 4 != 0) {
			ASSERT_EQ(dx * dx + dy * dy, 0) << nStep;
			continue;
		}
		const int ex[4] = {0, 0, -1, 1}, ey[4] = {1, -1, 0, 0};
		ASSERT_EQ(dx, ex[p->nDir]) << nStep;
		ASSERT_EQ(dy, ey[p->nDir]) << nStep;
		// The areas and the shadow follow only on the frames it steps.
		EXPECT_FLOAT_EQ(p->cHitArea.x, p->pSprite->cPrm.x - 4);
		EXPECT_FLOAT_EQ(p->cNearArea.y, p->pSprite->cPrm.y - 32);
	}
	EXPECT_GT(nTurns, 0);
	EXPECT_EQ(p->nAnim, 0);  // toggled every eighth frame
}

TEST_F(NpcTest, APersonOnBlockedGroundNeverLeavesItsPlace)
{
	Play({"@PLAYER POS 300 300 VEC_D"});
	Fill(5, 5, 7, 7, CHIP_WALL);
	CNpc* p = MakeNpc(2, 90, 90, "KID", DIRVEC_R, 0);
	int nTurns = 0;
	for (int i = 0; i < 400; ++i) {
		const int32_t nDir = p->nDir;
		Frame();
		if (p->nDir != nDir) ++nTurns;
		ASSERT_EQ(p->pSprite->cPrm.x, 90);
		ASSERT_EQ(p->pSprite->cPrm.y, 90);
	}
	EXPECT_GT(nTurns, 20);  // each tried step turns it, three times in four
	// With the hero near it takes a new facing in every frame.
	EXPECT_EQ(Run("@PLAYER POS 100 150 VEC_U"), 1);
	Frames(2);
	nTurns = 0;
	for (int i = 0; i < 40; ++i) {
		const int32_t nDir = p->nDir;
		Frame();
		if (p->nDir != nDir) ++nTurns;
	}
	EXPECT_GT(nTurns, 15);
}

TEST_F(NpcTest, APersonNearTheHeroFacesItUnlessItNeverTurns)
{
	// The person's image at (100, 100): the hero left of x - 8 or right of
	// x + 24 is beside it, else below when its y - 8 is below the image's top.
	const struct {
		int x, y;
		int nDir;
	} cases[] = {
		{85, 110, DIRVEC_L},
		{91, 140, DIRVEC_L},
		{92, 140, DIRVEC_D},
		{124, 140, DIRVEC_D},
		{125, 140, DIRVEC_R},
		{108, 109, DIRVEC_D},
		{108, 108, DIRVEC_U},
		{108, 73, DIRVEC_U},
	};
	for (const auto& c : cases) {
		for (uint32_t nFlags : {0u, NPC_STAND, NPC_NO_TURN, NPC_STAND | NPC_NO_TURN}) {
			SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " flags " + std::to_string(nFlags));
			Fresh();
			const std::string pos = "@PLAYER POS " + std::to_string(c.x) + " " + std::to_string(c.y) + " VEC_D";
			Play({pos.c_str()});
			CNpc* p = MakeNpc(0, 100, 100, "ANNA", DIRVEC_U, (int)nFlags);
			Frames(3);
			const int nExpected = (nFlags & NPC_NO_TURN) ? DIRVEC_U : c.nDir;
			EXPECT_EQ(p->nDir, nExpected);
			EXPECT_EQ(p->cHitArea.pTag->nMsg, nExpected);
			EXPECT_EQ(p->pSprite->cPrm.y, 100);  // a walking person stands while the hero is near
		}
	}
}

// The hero walks into the person at (100, 60) from one side: from below
// facing up, from above facing down, from the left facing right, from the right facing left.
struct Side {
	const char* pPos;
	uint32_t nHeld;
};
constexpr Side SIDES[] = {
	{"@PLAYER POS 108 110 VEC_U", CTLBIT_UP},
	{"@PLAYER POS 108 30 VEC_D", CTLBIT_DOWN},
	{"@PLAYER POS 80 75 VEC_R", CTLBIT_RIGHT},
	{"@PLAYER POS 135 75 VEC_L", CTLBIT_LEFT},
};

TEST_F(NpcTest, TalkingRunsTheLabelFromTheSideThePersonFaces)
{
	const struct {
		const char* pLine;
		bool bTalks[4];  // from below, above, left, right
	} cases[] = {
		// It faces down and never turns: only a hero below it, facing up, talks to it.
		{"@MONS NPC 0 100 60 ANNA VEC_D BIT(0,1)", {true, false, false, false}},
		{"@MONS NPC 0 100 60 ANNA VEC_L BIT(1)", {false, false, true, false}},
		// It turns to the hero: from every side.
		{"@MONS NPC 0 100 60 ANNA VEC_U BIT(0)", {true, true, true, true}},
		{"@MONS NPC 0 100 60 ANNA VEC_U", {true, true, true, true}},
	};
	for (const auto& c : cases) {
		for (int nSide = 0; nSide < 4; ++nSide) {
			SCOPED_TRACE(std::string(c.pLine) + " side " + std::to_string(nSide));
			Fresh();
			Play({c.pLine, SIDES[nSide].pPos}, {"*ANNA", "@ADD WVAR00 1", "@ENDEVENT"});
			const CHitTag* pTag = FindTagByName("ANNA");
			int nTouched = 0, nAsked = 0;
			for (int i = 1; i <= 60 && !nAsked; ++i) {
				Frames(1, SIDES[nSide].nHeld);
				if (!nTouched && (pTag->nFlags & TAGFLAG_TOUCHED)) nTouched = i;
				if (IsEvent()) nAsked = i;
			}
			if (c.bTalks[nSide]) {
				EXPECT_GT(nTouched, 0);
				EXPECT_EQ(nAsked, nTouched + 1);  // its next step starts the event
				EXPECT_TRUE(IsPaused("P_MONS"));
				EXPECT_TRUE(IsPaused("P_PLAYER"));
				EXPECT_GT(FramesUntil(0, 10), 0);
				Frames(3);
				EXPECT_FALSE(IsEvent());
				EXPECT_EQ(ScrGetWvar(0), 1);
			} else {
				EXPECT_EQ(nTouched, 0);
				EXPECT_EQ(nAsked, 0);
				EXPECT_EQ(ScrGetWvar(0), 0);
			}
		}
	}
}

TEST_F(NpcTest, APushedPersonRunsItsPushLabelOncePer61StepsWhenItMay)
{
	for (uint32_t nFlags : {NPC_STAND | NPC_PUSHABLE, NPC_STAND}) {
		SCOPED_TRACE(nFlags);
		Fresh();
		Play({"@PLAYER POS 400 400 VEC_D"}, {"*BEN_PUSH", "@ADD WVAR01 1", "@ENDEVENT", "*BEN", "@ADD WVAR02 1",
			"@ENDEVENT"});
		CNpc* p = MakeNpc(3, 100, 60, "BEN", DIRVEC_D, (int)nFlags);
		CHitTag* pTag = p->cHitArea.pTag;
		int nSteps = 0;
		std::vector<int> labelSteps;  // its steps at each label, counted from its first
		for (int i = 0; i < 400; ++i) {
			pTag->nFlags |= TAGFLAG_PUSHED;  // as the hero pushing in every frame
			const int32_t nCount = p->nCount;
			const bool bEvent = IsEvent();
			Frame();
			if (p->nCount != nCount) ++nSteps;
			if (!bEvent && IsEvent()) labelSteps.push_back(nSteps);
		}
		EXPECT_EQ(ScrGetWvar(2), 0);
		if (nFlags & NPC_PUSHABLE) {
			ASSERT_GE(labelSteps.size(), 3u);
			EXPECT_EQ(labelSteps[0], 61);
			EXPECT_EQ(labelSteps[1], 122);
			EXPECT_EQ(labelSteps[2], 183);
			EXPECT_GE(ScrGetWvar(1), (int)labelSteps.size() - 1);
		} else {
			EXPECT_TRUE(labelSteps.empty());
			EXPECT_EQ(pTag->nFlags, 0u);  // each step clears the push
		}
	}
}

// A person that has stood unpushed for longer than a 16-bit count still
// answers the first push.
TEST_F(NpcTest, APersonStandingForLongStillAnswersThePush)
{
	Play({"@PLAYER POS 400 400 VEC_D"}, {"*BEN_PUSH", "@ADD WVAR01 1", "@ENDEVENT"});
	CNpc* p = MakeNpc(3, 100, 60, "BEN", DIRVEC_D, NPC_STAND | NPC_PUSHABLE);
	CHitTag* pTag = p->cHitArea.pTag;
	for (int i = 0; i < 33000; ++i) Frame();
	pTag->nFlags |= TAGFLAG_PUSHED;
	Frame();
	EXPECT_TRUE(IsEvent());
}

TEST_F(NpcTest, AMessageMakesAStandingPersonBlinkOutOfSight)
{
	Play({"@MONS NPC 5 100 60 GHOST VEC_D BIT(0)", "@MONS NPC 2 200 60 KID VEC_D", "@PLAYER POS 108 110 VEC_U"},
		{"*GHOST", "@ADD WVAR00 1", "@ENDEVENT"});
	const Usage before = UsageOf(Mons());
	EXPECT_EQ(Run("@MONS SENDMSG GHOST BIT(1)"), 1);
	EXPECT_EQ(Run("@MONS SENDMSG KID BIT(1)"), 1);
	const CHitTag* pKid = FindTagByName("KID");
	std::vector<uint32_t> hidden;
	for (int i = 1; i <= 160; ++i) {
		Frames(1, CTLBIT_UP);  // walking into it, the hero passes it
		const CObjectLayer bodies = Layer(Mons(), PERSON_LAYER);
		if (bodies.sprites.size() == 2) hidden.push_back(bodies.sprites[0].flags & SPR_HIDE);
	}
	// Its first step moves its area out of the hero's way; it blinks from the
	// next, every fourth, and its 151st blinking step releases it.
	ASSERT_EQ(hidden.size(), 151u);
	for (size_t i = 0; i < hidden.size(); ++i) EXPECT_EQ(hidden[i], (i / 4) % 2 ? SPR_HIDE : 0u) << i;
	EXPECT_EQ(ScrGetWvar(0), 0);
	EXPECT_EQ(FindTagByName("GHOST"), nullptr);
	EXPECT_LT(Py(), 60);
	// A walking person leaves the message where it is and walks on.
	EXPECT_EQ(pKid->nFlags, TAGFLAG_MSG1);
	EXPECT_EQ(Layer(Mons(), PERSON_LAYER).sprites.size(), 1u);
	const Usage after = UsageOf(Mons());
	EXPECT_EQ(after.nTasks, before.nTasks - 1);
	EXPECT_EQ(after.nFreeSprites, before.nFreeSprites + 2);
}

}  // namespace
