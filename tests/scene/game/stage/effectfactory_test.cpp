/*
 * Runs @EFFECT script lines through the fixture and checks what comes out: a creator called with
 * its arguments as text, a syntax error, or a changed hit tag. The first tests cover how the words
 * of a line become arguments and which lines are refused. The process test follows P_EFFECT from
 * its first step over a restart to its end. The last test sends messages to tagged hit areas,
 * which calls no creator.
 */
#include <gtest/gtest.h>

#include "scene/game/objects/decor/breakmchr.h"
#include "scene/game/objects/decor/butterfly.h"
#include "scene/game/objects/decor/decomchr.h"
#include "scene/game/objects/doors/door.h"
#include "scene/game/objects/doors/doorb.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/objects/blocks/movemchr.h"
#include "scene/game/objects/blocks/stonestatue.h"
#include "scene/game/objects/doors/treasure.h"
#include "scene/game/objects/triggers/warpmchr.h"
#include "system/processsize.h"
#include "tests/fixtures/factoryfixture.h"

namespace {

using EffectFactory = FactoryTest;

// In the expected text a float ends in f, a string stands in quotes and the word NULL arrives as
// null. BIT sets one bit for each number, so BIT(0,1) gives 1 + 2 = 3. BUTTERFLY's 1.5 loses its
// fraction, and FIRE's 65537 keeps its low 16 bits: 65537 - 65536 = 1. A direction that is left
// out, or unknown like DECOMCHR's X, gives -1.
TEST_F(EffectFactory, EveryLineFormReachesItsCreatorInPEffect)
{
	ExpectCalls({
		{"@EFFECT TREASURE 1 2 CHEST BIT(0)", MakeCreatorId(&CTreasure::Create), "1f 2f 'CHEST' 1"},
		{"@EFFECT DOOR005 1 2 VEC_U", MakeCreatorId(&CDoor::Create), "5 1f 2f 1"},
		{"@EFFECT DOOR127 1 2", MakeCreatorId(&CDoor::Create), "127 1f 2f -1"},
		{"@EFFECT DOOR005 B 1 2 VEC_R BIT(0,1)", MakeCreatorId(&CDoorB::Create), "5 1f 2f 3 3"},
		{"@EFFECT BUTTERFLY 1.5 2 BIT(0)", MakeCreatorId(&CButterfly::Create), "1f 2f 1"},
		{"@EFFECT FLASH BIT(2)", MakeCreatorId(&CFlash::Create), "4"},
		{"@EFFECT FLASH", MakeCreatorId(&CFlash::Create), "0"},
		{"@EFFECT EXPLOSION 1 2", MakeCreatorId(&CExplosion::Create), "1 2"},
		{"@EFFECT SMOKE 1 2", MakeCreatorId(&CSmoke::Create), "1 2"},
		{"@EFFECT SMOKEMIN 1 2", MakeCreatorId(&CSmokeMin::Create), "1 2 0"},
		{"@EFFECT FIRE 1 2 BIT(0)", MakeCreatorId(&CFireObj::Create), "1 2 -1 1"},
		{"@EFFECT FIRE 65537 -2", MakeCreatorId(&CFireObj::Create), "1 -2 -1 0"},
		{"@EFFECT STONE 1 2 IVAL_D", MakeCreatorId(&CStoneHahen::Create), "1 2 2"},
		{"@EFFECT STONE 1 2", MakeCreatorId(&CStoneHahen::Create), "1 2 -1"},
		{"@EFFECT STONESTATUE NULL 1 2 BIT(0)", MakeCreatorId(&CStoneStatue::Create), "null 1f 2f 1"},
		{"@EFFECT STONESTATUE ST 1 2", MakeCreatorId(&CStoneStatue::Create), "'ST' 1f 2f 0"},
		{"@EFFECT MOVEMCHR M 3 4 (1,16,32,-16,16) BIT(0)", MakeCreatorId(&CMoveMchr::Create),
			"'M' 3 4 1 16 32 -16 16 1"},
		{"@EFFECT DECOMCHR NULL 3 4 VEC_D (1,16,32,16,16) BIT(1)", MakeCreatorId(&CDecoMchr::Create),
			"null 3 4 0 1 16 32 16 16 2"},
		{"@EFFECT DECOMCHR D 3 4 X (1,16,32,16,16)", MakeCreatorId(&CDecoMchr::Create),
			"'D' 3 4 -1 1 16 32 16 16 0"},
		{"@EFFECT BREAKMCHR 3 4 200", MakeCreatorId(&CBreakMchr::Create), "3 4 200"},
		{"@EFFECT WARPMCHR 1 2 3 4 (0,0,0,16,16) BIT(0)", MakeCreatorId(&CWarpMchr::Create),
			"1 2 3 4 0 0 0 16 16 1"},
	}, "P_EFFECT");
}

// DOOR128 is one past the highest door number that is accepted, 127. A BIT list without its
// closing bracket refuses the whole line instead of counting as 0.
TEST_F(EffectFactory, LinesThatMakeNothingAreSyntaxErrorsOfTheirLine)
{
	ExpectSyntaxErrors({
		"@EFFECT NOSUCH 1 2",
		"@EFFECT DOOR128 1 2",
		"@EFFECT DOOR-01 1 2",
		"@EFFECT SENDMSG NOBODY BIT(1) VEC_U",
		"@EFFECT FLASH BIT(1,2",
		"@EFFECT MOVEMCHR M 3 4 1,2,3,4,5",
		"@EFFECT MOVEMCHR M 3 4",
	});
	// A list that is absent or has no brackets is a plain syntax error, with no assert.
	EXPECT_EQ(asserts_.Count(), 0u);
	// A list of another count than five is reported as well.
	ExpectSyntaxErrors({
		"@EFFECT MOVEMCHR M 3 4 (1,2,3,4) BIT(0)",
		"@EFFECT WARPMCHR 1 2 3 4 (1,2,3,4,5,6)",
		"@EFFECT DECOMCHR D 3 4 VEC_D (1,2,3,4,5",
	});
	EXPECT_EQ(asserts_.Exprs(), std::vector<std::string>(3, "0"));
	EXPECT_EQ(Run("@EFFECT SMOKE 1 2"), 1);  // the script engine goes on
}

// Words count from 0 with @EFFECT itself, which is why the second line needs the filler 3 to bring
// NOERROR to word five.
TEST_F(EffectFactory, NoErrorInWordFiveAcceptsALineThatFindsNothing)
{
	for (const char* pLine : {"@EFFECT SENDMSG NOBODY BIT(1) VEC_U NOERROR", "@EFFECT NOSUCH 1 2 3 NOERROR"})
		EXPECT_EQ(Run(pLine), 1) << pLine;
	EXPECT_TRUE(Calls().empty());
	EXPECT_EQ(debug_.Text(), "");
}

TEST_F(EffectFactory, ReferenceIsTheProcessFromItsFirstStepToItsEnd)
{
	CProcess* pEffect = Find("P_EFFECT");
	ASSERT_NE(pEffect, nullptr);
	const uint32_t nSerial = pEffect->GetSerial();
	EXPECT_EQ(GetEffectProcess(), pEffect);
	EXPECT_EQ(pEffect->GetTcbWorkSize(), P_EFFECT_SIZE.nTcbWorkSize);
	EXPECT_EQ(pEffect->cTaskPool.GetTcbCount(), P_EFFECT_SIZE.nTcbCount);
	EXPECT_EQ(pEffect->nFlags, 0u);
	EXPECT_EQ(pEffect->pHooks->pFindCommand, &EffectFindCmd);
	EXPECT_EQ(pEffect->pHooks->pFindFlag, nullptr);
	EXPECT_EQ(pEffect->pHooks->pReceive, nullptr);
	GosUpdate();  // the first step ended itself
	// The process stays alive with no task left in it, ready for the creators.
	EXPECT_EQ(pEffect->cTaskPool.GetLiveCount(), 0);

	StartEffectProcess();  // a new area's: none until its first step
	EXPECT_EQ(GetEffectProcess(), nullptr);
	KillProcess("P_EFFECT", 0);
	GosUpdate();
	// The kill took the older process, and its end must not clear the reference the new one has
	// set. The serial tells the two apart even if they share an address.
	CProcess* pNext = GetEffectProcess();
	ASSERT_NE(pNext, nullptr);
	EXPECT_NE(pNext->GetSerial(), nSerial);

	KillProcess("P_EFFECT", 0);
	GosUpdate();
	EXPECT_EQ(Find("P_EFFECT"), nullptr);
	EXPECT_EQ(GetEffectProcess(), nullptr);
}

using FactorySendMsg = FactoryTest;

// Both areas carry the same name, so a message that went to every match would show in the second
// one.
TEST_F(FactorySendMsg, MessageReachesTheFirstTaggedObjectOfTheName)
{
	ResetHitGroups();
	CHitArea areas[2];
	for (CHitArea& area : areas) {
		CHitArea::Init(&area, 16, 16, 16, 16, 0);
		ASSERT_EQ(CHitArea::Register(&area, 5), 1);
		ASSERT_NE(CHitArea::AttachTag(&area, 2, "DOOR001"), nullptr);
	}
	const struct {
		const char* pLine;
		int nResult;
		uint32_t nFlags;
		uint8_t nMsg;
	} cases[] = {
		{"@MONS SENDMSG DOOR001 BIT(1)", 1, 0x102, 1},
		{"@MONS SENDMSG DOOR001", 1, 0x100, 1},
		{"@EFFECT SENDMSG DOOR001 BIT(2) VEC_R", 1, 0x104, 3},
		{"@EFFECT SENDMSG DOOR001 BIT(2) IVAL_R", 1, 0x104, HITTAG_NO_MSG},
		{"@EFFECT SENDMSG DOOR001 BIT(0 VEC_U NOERROR", 0, 0x100, 7},
		{"@MONS SENDMSG DOOR001 BIT(", 0, 0x100, 7},
	};
	for (const auto& c : cases) {
		// The preset 0x100 shows that the bits are added to the flags: 0x100 with BIT(1) gives
		// 0x102. Where a line fails, 0x100 and 7 must both survive; NOERROR does not excuse an
		// unclosed BIT.
		areas[0].pTag->nFlags = 0x100;
		areas[0].pTag->nMsg = 7;
		EXPECT_EQ(Run(c.pLine), c.nResult) << c.pLine;
		EXPECT_EQ(areas[0].pTag->nFlags, c.nFlags) << c.pLine;
		EXPECT_EQ(areas[0].pTag->nMsg, c.nMsg) << c.pLine;
		EXPECT_EQ(areas[1].pTag->nFlags, 0u) << c.pLine;
		EXPECT_EQ(areas[1].pTag->nMsg, HITTAG_NO_MSG) << c.pLine;
	}
	EXPECT_TRUE(Calls().empty());
	// The areas are locals of this test, so the hit groups must let go of them before it returns.
	ResetHitGroups();
}

}  // namespace
