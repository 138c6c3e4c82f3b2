#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scene/game/enemies/flyers/bat.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monslabel.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monstest.h"

namespace {

TEST(MonsLabel, ALabelIsAStarAndOneToElevenCharactersOrNothing)
{
	const struct {
		const char* pWord;
		bool bLabel;
	} CASES[] = {
		{nullptr, true},
		{"", true},
		{"*A", true},
		{"*ABCDEFGHIJK", true},
		{"*ABCDEFGHIJKL", false},  // longer than any label line the script reader takes
		{"*", false},
		{"DEAD", false},
		{"NULL", false},
	};
	for (const auto& c : CASES) {
		SCOPED_TRACE(c.pWord ? c.pWord : "null");
		EXPECT_EQ(IsMonsLabel(c.pWord), c.bLabel);
	}
}

TEST(MonsLabel, TheCopyIsCutAndTerminated)
{
	char szLabel[MONS_LABEL_SZ];
	std::memset(szLabel, 'x', sizeof(szLabel));
	CopyMonsLabel(szLabel, "*ABCDEFGHIJKLMNOPQRSTUVWXYZ");
	EXPECT_STREQ(szLabel, "*ABCDEFGHIJKLMNO");
	CopyMonsLabel(szLabel, nullptr);
	EXPECT_STREQ(szLabel, "");
}

using MonsFrameTest = MonsTest;

TEST_F(MonsFrameTest, ALineWithABadLabelMakesNoEnemy)
{
	BuildMons({"@MONS BAT 200 120 DEAD", "@MONS BAT 200 120 *ABCDEFGHIJKLMNOPQ"});
	EXPECT_EQ(Bodies(), 0u);
}

// A flood of enemies takes the sprite pool's last sprites: the one that gets
// a body but no shadow gives the body back and ends its task.
TEST_F(MonsFrameTest, ACreatorThatFindsThePoolsFullLeavesNothingBehind)
{
	BuildMons({});
	CProcess* pMons = Mons();
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	{
		CContextScope scope(pMons);
		for (int i = 0; i < 150; ++i) CBat::Create(200, 120, nullptr);
	}
	Step();
	const size_t nBodies = Bodies();
	EXPECT_EQ(nBodies, LayerOf(pMons, MONS_SHADOW_LAYER).mapSprites.size());
	EXPECT_LT(nBodies, 150u);
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks + (int32_t)nBodies);
	EXPECT_TRUE(IsMonsInRect(0, 0, 1000, 1000));
}

TEST_F(MonsFrameTest, ARecordTooLargeForTheProcesssWorkAreasIsReportedAndMakesNothing)
{
	BuildMons({});
	CProcess* pSmall = Find("P_PLAYER2");
	ASSERT_LT(pSmall->GetTcbWorkSize(), sizeof(CBat));
	const int32_t nTasks = pSmall->cTaskPool.GetLiveCount();
	CAssertCapture asserts;
	{
		CContextScope scope(pSmall);
		CBat::Create(200, 120, nullptr);
	}
	EXPECT_EQ(asserts.Count(), 1u);
	Step();
	EXPECT_EQ(pSmall->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
}

}  // namespace

namespace {

// One random value picks the axis by its parity, then the player's side.
TEST(MonsStep, AimByARandomAxisTurnsTowardThePlayer)
{
	const struct {
		int32_t nPlayerX, nPlayerY;
		int32_t nOdd, nEven;
	} CASES[] = {
		{150, 150, DIRVEC_R, DIRVEC_D},
		{50, 50, DIRVEC_L, DIRVEC_U},
		{100, 100, DIRVEC_L, DIRVEC_U},  // level with it: left and up
	};
	for (uint32_t nSeed = 0; nSeed < 4; ++nSeed) {
		SeedRandom(nSeed);
		StepRandom();  // from the first value of the position
		const bool bOdd = GetRandom() % 2 == 1;
		for (const auto& c : CASES) {
			gAPPWORK.PlayerX = c.nPlayerX;
			gAPPWORK.PlayerY = c.nPlayerY;
			SeedRandom(nSeed);
			StepRandom();  // from the first value of the position
			EXPECT_EQ(AimByRandomAxis(100, 100), bOdd ? c.nOdd : c.nEven) << nSeed;
		}
	}
	gAPPWORK = APPWORK();
	ResetRandom();
}

// The shield's touch with a hard body among the kinds pushes; either alone does not.
TEST(MonsStep, AShieldPushIsTheShieldsTouchWithAHardBody)
{
	const struct {
		uint32_t nHit, nKinds;
		bool bPush;
	} CASES[] = {
		{HitFrom(HITGROUP_SHIELD), HITKIND_HARD, true},
		{HitFrom(HITGROUP_SHIELD) | HitFrom(HITGROUP_ATTACK), HITKIND_HARD | HITKIND_HEAVY, true},
		{HitFrom(HITGROUP_SHIELD), HITKIND_SWORD, false},
		{HitFrom(HITGROUP_ATTACK), HITKIND_HARD, false},
	};
	for (const auto& c : CASES) {
		CMons m;
		m.cHitArea.nHit = c.nHit;
		m.cHitArea.nKindRecv = c.nKinds;
		EXPECT_EQ(IsMonsShieldPushed(m), c.bPush) << c.nHit << " " << c.nKinds;
	}
}

// The hero seen along the 8-pixel spans of the row (from the corner plus
// the row's offset) and the column (from 8 right of the corner), edges
// inclusive, the row first.
TEST(MonsStep, FaceInLineSeesTheHeroAlongTheRowFirstThenTheColumn)
{
	const struct {
		int32_t nPlayerX, nPlayerY, nRowDy;
		int32_t nDir;
	} CASES[] = {
		{40, 108, 0, DIRVEC_L},    // its row 100 .. 107 meets the hero's 100 .. 107
		{200, 101, 0, DIRVEC_R},   // one pixel shared
		{200, 100, 0, DIR_NONE},   // the hero's span ends at 99
		{200, 116, 8, DIRVEC_R},   // the row from 8 below the corner
		{109, 40, 0, DIRVEC_U},    // the column 108 .. 115 meets 101 .. 108
		{123, 300, 0, DIRVEC_D},
		{124, 300, 0, DIR_NONE},
		{112, 104, 0, DIRVEC_R},   // in both: the row decides
	};
	for (const auto& c : CASES) {
		gAPPWORK.PlayerX = c.nPlayerX;
		gAPPWORK.PlayerY = c.nPlayerY;
		EXPECT_EQ(FaceMonsInLine(100, 100, c.nRowDy), c.nDir) << c.nPlayerX << ", " << c.nPlayerY;
	}
	gAPPWORK = APPWORK();
}

// A blow is guarded unless the push-back vector, away from the attacker,
// has a positive part in the facing.
TEST(MonsHitRule, TheGuardHoldsUnlessTheBlowComesFromBehind)
{
	const struct {
		int32_t nDir;
		int16_t nPushX, nPushY;
		bool bGuarded;
	} CASES[] = {
		{DIRVEC_D, 0, -10, true},   // from the front
		{DIRVEC_D, 0, 10, false},   // from behind
		{DIRVEC_D, 10, 0, true},    // level from a side
		{DIRVEC_D, 7, 1, false},    // from behind and a side
		{DIRVEC_U, 0, -10, false},
		{DIRVEC_U, -7, 3, true},
		{DIRVEC_L, -10, 0, false},
		{DIRVEC_L, 10, 0, true},
		{DIRVEC_R, 10, 0, false},
		{DIRVEC_R, 0, 0, true},     // no vector at all
	};
	for (const auto& c : CASES) {
		CMons m;
		m.nDir = c.nDir;
		m.cHitArea.nPushX = c.nPushX;
		m.cHitArea.nPushY = c.nPushY;
		EXPECT_EQ(GuardMons(m), c.bGuarded) << c.nDir << ": " << c.nPushX << ", " << c.nPushY;
	}
}

}  // namespace
