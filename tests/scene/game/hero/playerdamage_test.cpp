#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scene/game/map/camera.h"
#include "scene/game/stage/gameevent.h"
#include "system/screeneffect.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/playertest.h"

namespace {


class PlayerDamageTest : public PlayerTest {
protected:
	// The hero at (100, 100) touched by an enemy from the left, its centre 9
	// pixels away, clear of the shield.
	void Blow(uint32_t nKind, int32_t nGroup = HITGROUP_MONS)
	{
		auto pEnemy = std::make_unique<TestArea>(86, 90, 10, 10, nGroup, nKind);
		Frame();
		ASSERT_EQ(State(), &CPlayer::KnockBack);
	}
	static bool BodyHidden() { return (gPLAYER.pSprite->cPrm.flags & SPR_HIDE) != 0; }
	static CSpritePrm LifeBar()
	{
		CLayerRecords cRecords;
		CProcess::FindProcess("P_PLAYER")->cSpriteMgr.DrawLayer(&cRecords, 15);
		return cRecords.sprites.at(0);
	}
};

TEST_F(PlayerDamageTest, ABlowCostsLifeAndKnocksTheHeroAwayForTenFrames)
{
	const struct {
		uint32_t nKind;
		int32_t nGroup;
		int32_t nLoss;
		int32_t nPx;  // after the knock-back
	} cases[] = {
		{0, HITGROUP_MONS, 1, 110},                     // (10, 0) >> 3: a pixel a frame
		{0, HITGROUP_MONS_ATTACK, 1, 110},
		{HITKIND_EXPLOSION, HITGROUP_MONS_ATTACK, 2, 110},
		{HITKIND_STRONG, HITGROUP_MONS, 2, 110},
		{HITKIND_HEAVY, HITGROUP_MONS, 1, 150},         // (10, 0) >> 1
		{HITKIND_FIRE | HITKIND_HEAVY, HITGROUP_MONS, 1, 150},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nKind);
		gGAMEDATA.Life = 6;
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		Blow(c.nKind, c.nGroup);
		EXPECT_EQ(gGAMEDATA.Life, 6 - c.nLoss);
		EXPECT_EQ(LifeBar().w, 4 * (6 - c.nLoss));
		Frames(9, CTLBIT_LEFT);  // the pad does nothing meanwhile
		EXPECT_EQ(State(), &CPlayer::KnockBack);
		Frames(1, CTLBIT_LEFT);
		EXPECT_EQ(State(), &CPlayer::Walk);
		EXPECT_EQ(Px(), c.nPx);
		EXPECT_EQ(Py(), 100);
		EXPECT_EQ(gPLAYER.nInvincible, 60);
		EndStage();
	}
}

TEST_F(PlayerDamageTest, TheKnockBackMovesByWholePixelsOfTheShiftedVector)
{
	const struct {
		int16_t nPushX, nPushY;
		int32_t nPx, nPy;
	} cases[] = {
		{-7, 0, 90, 100},   // -7 >> 3 is -1
		{5, 0, 100, 100},   // 5 >> 3 is 0
		{10, -10, 110, 80},
		{-1, 8, 90, 110},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nPushX * 100 + c.nPushY);
		PlaceHero("@PLAYER POS 100.5 100 VEC_D");
		Blow(0);
		gPLAYER.cHitArea.nPushX = c.nPushX;
		gPLAYER.cHitArea.nPushY = c.nPushY;
		Frames(10);
		EXPECT_EQ(Px(), c.nPx);
		EXPECT_EQ(Py(), c.nPy);
		EXPECT_EQ(gPLAYER.nX & (ONE - 1), ONE / 2);  // the fraction is kept
		EndStage();
	}

	// Into a wall: the 16 x 8 box at (px - 8, py - 6) stops a pixel short of it.
	PlaceHero("@PLAYER POS 100 100 VEC_D", [] { Fill(7, 0, 7, 99, CHIP_WALL); });
	Blow(0);
	Frames(10);
	EXPECT_EQ(Px(), 103);  // its right probe at px + 8 reaches 112 at px 104
}

TEST_F(PlayerDamageTest, ADamageFloorPushesAwayFromItsCellsCorner)
{
	PlaceHero("@PLAYER POS 127 110 VEC_D", [] { MapB.SetChip(CHIP_DAMAGE, 7, 6); });
	// The first step found the floor: (127 - 112, 110 - 96) shifted by 3.
	EXPECT_EQ(State(), &CPlayer::KnockBack);
	EXPECT_EQ(gPLAYER.cHitArea.nPushX, 15);
	EXPECT_EQ(gPLAYER.cHitArea.nPushY, 14);
	EXPECT_EQ(gGAMEDATA.Life, 5);
	Frames(10);
	EXPECT_EQ(Px(), 137);
	EXPECT_EQ(Py(), 120);

	// On its top-left pixel: pushed right and down by less than a pixel a frame.
	EndStage();
	PlaceHero("@PLAYER POS 113 99 VEC_D", [] { MapB.SetChip(CHIP_DAMAGE, 7, 6); });
	EXPECT_EQ(gPLAYER.cHitArea.nPushX, 1);
	EXPECT_EQ(gPLAYER.cHitArea.nPushY, 3);
	Frames(9);  // with the one that ran with the placing, ten
	EXPECT_EQ(Px(), 113);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nInvincible, 60);
	Frames(59);  // invincible: the floor does nothing
	EXPECT_EQ(gGAMEDATA.Life, 4);
	EXPECT_EQ(State(), &CPlayer::Walk);
	Frames(1);
	EXPECT_EQ(gGAMEDATA.Life, 3);
	EXPECT_EQ(State(), &CPlayer::KnockBack);
}

TEST_F(PlayerDamageTest, TheInvincibleHeroBlinksAndCannotBeHurt)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	auto pEnemy = std::make_unique<TestArea>(88, 90, 10, 10, HITGROUP_MONS, 0);
	Frame();
	pEnemy.reset();
	Frames(10);
	ASSERT_EQ(gPLAYER.nInvincible, 60);
	// Each frame the body flips, except when the frames left are a multiple of 8.
	const struct {
		int32_t nLeft;
		bool bHidden;
	} blink[] = {{60, true}, {59, false}, {58, true}, {57, false}, {56, false}, {55, true}, {49, true}, {48, true},
		{47, false}};
	for (const auto& b : blink) {
		while (gPLAYER.nInvincible > b.nLeft) Frame();
		EXPECT_EQ(BodyHidden(), b.bHidden) << b.nLeft;
	}
	TestArea enemy(gPLAYER.cHitArea.x - 7, 90, 10, 10, HITGROUP_MONS, 0);  // touching while invincible
	while (gPLAYER.nInvincible > 1) {
		Frame();
		EXPECT_EQ(State(), &CPlayer::Walk);
	}
	EXPECT_EQ(gGAMEDATA.Life, 5);
	Frame();  // the countdown reaches 0 before the hero's step
	EXPECT_FALSE(BodyHidden());
	EXPECT_EQ(gGAMEDATA.Life, 4);
	EXPECT_EQ(State(), &CPlayer::KnockBack);
}

TEST_F(PlayerDamageTest, TheShieldStruckPushesTheHeroWithoutCostUnlessItIsInvincible)
{
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	gPLAYER.SetState(PLAYER_SHIELD_HIT | PLAYER_SHIELD_HIT_HEAVY);
	Frame();
	EXPECT_EQ(State(), &CPlayer::ShieldPush);
	EXPECT_EQ(gPLAYER.nState, 0u);
	EXPECT_TRUE(gPLAYER.bStrongShieldPush);
	Frames(10);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gGAMEDATA.Life, 6);
	EXPECT_EQ(gPLAYER.nInvincible, 0);

	gPLAYER.nInvincible = 20;
	gPLAYER.SetState(PLAYER_SHIELD_HIT);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nState, 0u);
}

TEST_F(PlayerDamageTest, APitSwallowsTheHeroAndGivesItBackAtItsStart)
{
	PlaceHero("@PLAYER POS 100 100 VEC_L", [] { Fill(0, 7, 99, 7, CHIP_PIT); });
	int nFrames = 0;
	while (State() == &CPlayer::Walk && nFrames < 40) {
		Frames(1, CTLBIT_DOWN);
		++nFrames;
	}
	ASSERT_EQ(State(), &CPlayer::FallPit);
	EXPECT_EQ(Py(), 115);
	Frame();
	EXPECT_EQ(State(), &CPlayer::Falling);
	EXPECT_EQ(gPLAYER.nState, PLAYER_BODY_HIDDEN | PLAYER_SHADOW_HIDDEN);
	const CQuadPrm& q = gPLAYER.pQuad->cPrm;
	EXPECT_EQ(q.flags, 0u);
	EXPECT_EQ(q.alpha, 3);
	// The falling image glides toward the pit cell's centre (104, 120), shrinking and turning.
	for (int i = 1; i <= 68; ++i) {
		Frame();
		ASSERT_EQ(State(), &CPlayer::Falling) << i;
		EXPECT_EQ(q.flags, SPR_COLOR) << i;
		EXPECT_EQ(q.alpha, std::min(3 + 3 * i, 255)) << i;
	}
	EXPECT_NE(gPLAYER.pSprite->cPrm.flags & SPR_HIDE, 0u);
	EXPECT_NE(gPLAYER.pShadow->cPrm.flags & SPR_HIDE, 0u);
	Frame();  // the 69th step ends the fall; the camera pans back to the start
	EXPECT_EQ(State(), &CPlayer::Respawn);
	EXPECT_NE(q.flags & SPR_HIDE, 0u);
	EXPECT_EQ(gGAMEDATA.Life, 6);
	Frames(29);
	EXPECT_EQ(State(), &CPlayer::Respawn);
	EXPECT_EQ(GetCameraCenterY(), 100);
	Frames(1);
	EXPECT_EQ(State(), &CPlayer::Walk);
	EXPECT_EQ(gPLAYER.nX, 100 * ONE);
	EXPECT_EQ(gPLAYER.nY, 100 * ONE);
	EXPECT_EQ(gPLAYER.nDir, DIRVEC_L);
	EXPECT_EQ(gAPPWORK.PlayerDir, DIRVEC_L);
	EXPECT_EQ(gGAMEDATA.Life, 5);
	EXPECT_EQ(gPLAYER.nInvincible, 60);
	EXPECT_EQ(gPLAYER.nState, 0u);
	// The blink brings the shadow back with the end of the invincibility.
	Frames(59);
	EXPECT_NE(gPLAYER.pShadow->cPrm.flags & SPR_HIDE, 0u);
	Frame();
	EXPECT_EQ(gPLAYER.pShadow->cPrm.flags & SPR_HIDE, 0u);
	EXPECT_EQ(gPLAYER.pSprite->cPrm.flags & SPR_HIDE, 0u);
}

TEST_F(PlayerDamageTest, APitWithOneLifeLeftKillsAtTheStart)
{
	gGAMEDATA.Life = 1;
	PlaceHero("@PLAYER POS 100 100 VEC_D", [] { MapB.SetChip(CHIP_PIT, 6, 6); });
	EXPECT_EQ(State(), &CPlayer::Falling);  // the first step found the pit, the second began the fall
	Frames(69 + 30);
	EXPECT_EQ(gGAMEDATA.Life, 0);
	EXPECT_EQ(State(), &CPlayer::DieStart);
	EXPECT_EQ(GetScreenEffect(0).nType, EFFECT_GREY);
}

TEST_F(PlayerDamageTest, APitOnAWarpCellRunsTheWarpInsteadOfTheRespawn)
{
	WriteStage({"@PLAYER POS 100 100 VEC_D"}, {"*WARP0606", "@ADD WVAR00 1", "@END"});
	ScrSetWvar(0, 0);
	StartStage();
	MapB.SetChip(CHIP_WARP_PIT, 6, 6);
	RunUntilPlaced();
	EXPECT_EQ(State(), &CPlayer::Falling);
	const int32_t nCentreY = GetCameraCenterY();
	Frames(69 + 29);
	EXPECT_EQ(ScrGetWvar(0), 0);
	Frames(5);
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(State(), &CPlayer::Respawn);
	EXPECT_EQ(GetCameraCenterY(), nCentreY);  // no pan
	EXPECT_EQ(gGAMEDATA.Life, 6);
}

TEST_F(PlayerDamageTest, DeathSpinsLiesDownAndTellsTheGame)
{
	gGAMEDATA.Life = 1;
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	ListenTo(GAME_EVENT_PLAYER_DYING);
	ListenTo(GAME_EVENT_PLAYER_DEAD);
	Blow(0);
	EXPECT_EQ(gGAMEDATA.Life, 0);
	CountedFrames(10);  // 1 .. 10: the knock-back, the screen grey from its tenth frame
	EXPECT_EQ(State(), &CPlayer::DieStart);
	EXPECT_EQ(GetScreenEffect(0).nType, EFFECT_GREY);
	CountedFrames(1);  // 11
	EXPECT_EQ(State(), &CPlayer::Dying);
	EXPECT_EQ(gPLAYER.nState, PLAYER_DYING);
	ASSERT_EQ(Events(), (std::vector<std::pair<int, int>>{{11, GAME_EVENT_PLAYER_DYING}}));
	const int nSpin[] = {DIRVEC_U, DIRVEC_L, DIRVEC_R, DIRVEC_D};
	for (int nDir : nSpin) {
		CountedFrames(8);
		EXPECT_EQ(gPLAYER.nDir, nDir);
		EXPECT_EQ(gAPPWORK.PlayerDir, nDir);
	}
	CountedFrames(120 - 32);  // 131: the spin's 120th frame
	EXPECT_EQ(State(), &CPlayer::Dying);
	CountedFrames(1);  // the fallen pose, 4 right and 8 down
	EXPECT_EQ(State(), &CPlayer::Fallen);
	const CMapSpritePrm& body = gPLAYER.pSprite->cPrm;
	EXPECT_EQ(body.u, 120);
	EXPECT_EQ(body.v, 240);
	EXPECT_EQ(body.w, 24);
	EXPECT_EQ(body.h, 16);
	EXPECT_EQ(body.x, 106);  // knocked back to (110, 100)
	EXPECT_EQ(body.y, 86);
	EXPECT_EQ(gPLAYER.pShadow->cPrm.x, 106);
	EXPECT_EQ(gPLAYER.pShadow->cPrm.y, 98);
	CountedFrames(149);
	EXPECT_EQ(Events().size(), 1u);
	CountedFrames(1);  // 282
	EXPECT_EQ(Events(), (std::vector<std::pair<int, int>>{{11, GAME_EVENT_PLAYER_DYING}, {282, GAME_EVENT_PLAYER_DEAD}}));
	EXPECT_EQ(gGAMEDATA.Life, 6);
	EXPECT_EQ(gPLAYER.pMainTask, nullptr);
	CountedFrames(1);
	EXPECT_EQ(PlayerProcess()->cTaskPool.GetLiveCount(), 5);  // the counters, the countdown and the arms go on
}

TEST_F(PlayerDamageTest, PendingChangesArriveOneUnitAFrameWithinTheirLimits)
{
	gGAMEDATA.Life = 2;
	gGAMEDATA.Gold = 253;
	gGAMEDATA.Key = 0;
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	int nCounts = 0;
	CSpellCastingSystem* pSystem = GetAreaSpellSystem();
	static int* pCounts = &nCounts;
	pSystem->RegisterReceiver(pSystem->FindField("ROOT"), GAME_EVENT_ITEM_COUNT, [](const SpellMsg*) { ++*pCounts; });
	gAPPWORK.AddLife = 3;
	gAPPWORK.AddGold = 5;
	gAPPWORK.AddKey = -1;
	gAPPWORK.AddBom = 2;
	gAPPWORK.AddArrow = -4;
	for (int i = 1; i <= 3; ++i) {
		Frame();
		EXPECT_EQ(gGAMEDATA.Life, 2 + i);
		EXPECT_EQ(LifeBar().w, 4 * (2 + i)) << i;
	}
	EXPECT_EQ(gGAMEDATA.Gold, 255);  // two arrived, one clipped by the maximum
	EXPECT_EQ(gAPPWORK.AddGold, 2);
	EXPECT_EQ(gGAMEDATA.Key, 0);
	EXPECT_EQ(gAPPWORK.AddKey, 0);
	EXPECT_EQ(gGAMEDATA.Bom, 2);
	EXPECT_EQ(nCounts, 2);
	Frames(3);
	EXPECT_EQ(gGAMEDATA.Life, 5);
	EXPECT_EQ(gAPPWORK.AddLife, 0);
	EXPECT_EQ(gGAMEDATA.Gold, 255);
	EXPECT_EQ(gAPPWORK.AddGold, 0);
	EXPECT_EQ(gAPPWORK.AddArrow, -4);  // spent arrows never arrive through the pending count
	EXPECT_EQ(gGAMEDATA.Arrow, 0);

	gAPPWORK.AddGold = -300;
	Frames(300);
	EXPECT_EQ(gGAMEDATA.Gold, 0);
	EXPECT_EQ(gAPPWORK.AddGold, 0);
	gAPPWORK.AddLife = -2;
	Frame();
	EXPECT_EQ(gGAMEDATA.Life, 5);
	EXPECT_EQ(gAPPWORK.AddLife, -2);
}

TEST_F(PlayerDamageTest, LowLifeBlinksTheGauge)
{
	const struct {
		int32_t nLife;
		int nPace;
	} cases[] = {{2, 32}, {1, 16}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nLife);
		gGAMEDATA.Life = c.nLife;
		PlaceHero("@PLAYER POS 100 100 VEC_D");
		int nFlips = 0;
		bool bHidden = false;
		for (int i = 0; i < 4 * c.nPace; ++i) {
			Frame();
			const bool bNow = (LifeBar().flags & SPR_HIDE) != 0;
			if (bNow != bHidden) ++nFlips;
			bHidden = bNow;
		}
		EXPECT_EQ(nFlips, 4);
		EndStage();
	}
	gGAMEDATA.Life = 3;
	PlaceHero("@PLAYER POS 100 100 VEC_D");
	for (int i = 0; i < 64; ++i) {
		Frame();
		EXPECT_EQ(LifeBar().flags & SPR_HIDE, 0u);
	}
}

}  // namespace
