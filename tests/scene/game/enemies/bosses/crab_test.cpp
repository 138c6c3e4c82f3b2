#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "scene/game/enemies/bosses/crab.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int CRAB_X = 160, CRAB_Y = 100;
constexpr int CRAB_EYE_SEARCH = 3000;  // frames to wait for the eye to open, at most
// Farther than a beam flies, so that no beam clinks on the hero's shield.
constexpr const char* CRAB_HERO_OUT_OF_REACH = "@PLAYER POS 600 500 VEC_D";

// A hit on the crab, by where it lands, at an eye level, and what it does.
struct CrabHitCase {
	uint32_t nKind;
	bool bOnEye;     // the weak point over the eye, else a corner of the shell
	int nEyeLevel;
	std::vector<int> sounds;
	bool bHurts;
};

class CrabTest : public MonsTest {
protected:
	void BuildCrab(const char* pHero = HERO_AWAY)
	{
		Build(pHero, {"@MONS CRAB 160 100 *DEAD"}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}, [] {});
		PlatformAudioTakeLog();
	}
	// The eye: the second sprite of layer 8, after the body.
	static CMapSpritePrm Eye() { return LayerOf(Mons(), MONS_BODY_LAYER).mapSprites.at(1); }
	static int EyeLevel() { return (Eye().u - 128) / 8; }
	// Claws, then the left legs and the right legs, in layer 9.
	static std::vector<CMapSpritePrm> Limbs() { return LayerOf(Mons(), 9).mapSprites; }
	// Frames until the eye shows the level; false when it never does.
	bool WaitForEye(int nLevel)
	{
		for (int i = 0; i < CRAB_EYE_SEARCH; ++i) {
			if (EyeLevel() == nLevel) return true;
			GuardedSteps(1);
		}
		return false;
	}
	void HitEye(uint32_t nKind) { Hit(nKind, 6, 6, 12, 12); }
	// Arrows into the eye whenever it is open, each after the last one's
	// flash, until five have hurt it; the sounds of the last one.
	std::vector<int> ShootTheEyeFiveTimes()
	{
		std::vector<int> sounds;
		for (int nHits = 0; nHits < 5;) {
			if (!WaitForEye(3)) return {};
			while (EyeLevel() >= 2 && nHits < 5) {
				PlatformAudioTakeLog();
				HitEye(HITKIND_ARROW);
				sounds = SoundsPlayed();
				if (sounds.size() >= 2) ++nHits;
				if (nHits < 5) GuardedSteps(11);
			}
		}
		return sounds;
	}
	void HitShell(uint32_t nKind) { Hit(nKind, -2, -2, 4, 4); }
	// The crab in a slot of 32 pixels from x 160 that it can barely sidestep
	// in, open below; the hero under it, in its column unless its line says otherwise.
	void BuildInSlot(bool bWallBelow, const char* pHero = "@PLAYER POS 180 230 VEC_U")
	{
		Build(pHero, {"@MONS CRAB 160 100 *DEAD"}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"},
			[bWallBelow] {
				Fill(9, 2, 9, 12, CHIP_WALL);
				Fill(12, 2, 12, 12, CHIP_WALL);
				Fill(10, 5, 11, 5, CHIP_WALL);
				if (bWallBelow) Fill(10, 8, 11, 8, CHIP_WALL);
			});
	}
};

TEST_F(CrabTest, OnlyAnArrowIntoTheEyeAtLeastHalfOpenHurtsIt)
{
	const CrabHitCase CASES[] = {
		{HITKIND_SWORD, false, 0, {SE_CLINK}, false},
		{HITKIND_ARROW, false, 3, {SE_CLINK}, false},
		{HITKIND_EXPLOSION, false, 0, {SE_CLINK}, false},
		{HITKIND_BOOMERANG, false, 0, {SE_CLINK}, false},
		{HITKIND_FIRE, true, 3, {SE_CLINK}, false},
		{HITKIND_SWORD, true, 3, {SE_CLINK}, false},
		{HITKIND_ARROW, true, 0, {SE_CLINK}, false},
		{HITKIND_ARROW, true, 1, {SE_CLINK}, false},
		{HITKIND_ARROW, true, 2, {SE_CLINK, SE_BOSS_HIT}, true},
		{HITKIND_ARROW, true, 3, {SE_CLINK, SE_BOSS_HIT}, true},
	};
	for (const CrabHitCase& c : CASES) {
		SCOPED_TRACE(std::to_string(c.nKind) + (c.bOnEye ? " eye " : " shell ") + std::to_string(c.nEyeLevel));
		BuildCrab(CRAB_HERO_OUT_OF_REACH);
		ASSERT_TRUE(WaitForEye(c.nEyeLevel));
		PlatformAudioTakeLog();
		c.bOnEye ? HitEye(c.nKind) : HitShell(c.nKind);
		EXPECT_EQ(SoundsPlayed(), c.sounds);
		EXPECT_EQ((Body().flags & SPR_COLOR) != 0, c.bHurts);
		for (const CMapSpritePrm& s : Limbs()) EXPECT_EQ(s.flags, c.bHurts ? SPR_COLOR : 0u);
		GuardedSteps(11);  // a hurt crab flashes for 10 frames
		EXPECT_EQ(Body().flags, 0u);
		EndStage();
	}
}

TEST_F(CrabTest, TheShellRingsOncePerNewContact)
{
	BuildCrab();
	const CMapSpritePrm b = Body();
	{
		TestArea cSword(b.x - 2, b.y - 2, 40, 40, HITGROUP_ATTACK, HITKIND_SWORD);
		GuardedSteps(6);
	}
	GuardedSteps(2);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
}

// It steps a pixel a frame along its line, the eye on its body and the claws
// and legs wiggling by sin(0.24 a frame) behind it, and fires a beam at the
// hero from its eye on its 32nd frame.
TEST_F(CrabTest, ItSidestepsAPixelAFrameWigglingAndFiresABeamEvery32Frames)
{
	BuildCrab();
	const int nDone = Body().x - CRAB_X;
	ASSERT_GE(nDone, 1);
	float fPhase = 0;
	for (int i = 0; i < nDone; ++i) fPhase += 0.24f;
	for (int n = nDone; n < 32; ++n) {
		SCOPED_TRACE(n);
		EXPECT_EQ(Body().x, CRAB_X + n);
		EXPECT_EQ(Body().y, CRAB_Y);
		const int x = CRAB_X + n - 1;  // where the body stood when the parts were placed
		const float s = std::sin(fPhase);
		EXPECT_EQ(Eye().x, x + 8);
		EXPECT_EQ(Eye().y, CRAB_Y + 12);
		const std::vector<CMapSpritePrm> limbs = Limbs();
		ASSERT_EQ(limbs.size(), 8u);
		EXPECT_EQ(limbs[0].y, CRAB_Y + (int)(4 * s));
		EXPECT_EQ(limbs[1].y, CRAB_Y + (int)(-4 * s));
		const float LEG_SWING[] = {4, -4, 3};
		for (int i = 0; i < 3; ++i) {
			EXPECT_EQ(limbs[2 + i].x, x + (int)(LEG_SWING[i] * s));
			EXPECT_EQ(limbs[5 + i].x, x + (int)(LEG_SWING[i] * s));
			EXPECT_EQ(limbs[2 + i].oy, 10 - 6 * i);
		}
		EXPECT_EQ(limbs[0].ox, -4);
		EXPECT_EQ(limbs[1].ox, 10);
		EXPECT_TRUE(Shots().empty());
		GuardedSteps(1);
		fPhase += 0.24f;
	}
	const std::vector<CMapSpritePrm> shots = Shots();
	ASSERT_EQ(shots.size(), 1u);
	EXPECT_EQ(shots[0].x, CRAB_X + 31 + 8);
	EXPECT_EQ(shots[0].y, CRAB_Y + 12);
}

// With the hero in its column after 120 frames it charges down a pixel a
// frame for 60, then backs up until it stands a pixel above its line and
// sidesteps again; a wall below stops the charge, not its length.
TEST_F(CrabTest, WithTheHeroInItsColumnItChargesSixtyFramesAndBacksUpAboveItsLine)
{
	for (bool bWallBelow : {false, true}) {
		SCOPED_TRACE(bWallBelow);
		BuildInSlot(bWallBelow);
		const int nLowest = bWallBelow ? CRAB_Y + 12 : CRAB_Y + 60;  // the wall's row starts at y 128
		int nFrames = 0;
		for (; Body().y == CRAB_Y && nFrames < 200; ++nFrames) GuardedSteps(1);
		EXPECT_GT(nFrames, 115);
		int nBiggestSwing = 0;
		int nPlacedAt = CRAB_Y;  // the claws swing about the body's place before its move
		for (int k = 1; k <= 60; ++k) {
			SCOPED_TRACE(k);
			EXPECT_EQ(Body().y, std::min(CRAB_Y + k, nLowest));
			const std::vector<CMapSpritePrm> limbs = Limbs();
			EXPECT_EQ(limbs[0].y + limbs[1].y, 2 * nPlacedAt);
			nBiggestSwing = std::max(nBiggestSwing, std::abs(limbs[0].y - limbs[1].y) / 2);
			nPlacedAt = Body().y;
			GuardedSteps(1);
		}
		EXPECT_GT(nBiggestSwing, 4);
		EXPECT_LE(nBiggestSwing, 8);
		EXPECT_EQ(Body().y, nLowest);  // the frame it turns to back up
		GuardedSteps(1);
		for (int y = nLowest - 1; y >= CRAB_Y - 1; --y) {
			EXPECT_EQ(Body().y, y);
			GuardedSteps(1);
		}
		EXPECT_EQ(Body().y, CRAB_Y - 1);
		GuardedSteps(5);
		EXPECT_EQ(Body().y, CRAB_Y - 1);
		EndStage();
	}
}

// However long the hero keeps out of its column (longer than a 16-bit count
// holds), it goes on firing every 32 frames, and it charges on the first
// frame it finds the hero in its column.
TEST_F(CrabTest, AfterAnyWaitItChargesOnTheFirstFrameTheHeroIsInItsColumn)
{
	BuildInSlot(false, "@PLAYER POS 100 230 VEC_R");
	constexpr int WAIT = 33000;
	std::vector<int> beams;  // the frames of the last 320 that made one
	size_t nLive = 0;
	for (int f = 1; f <= WAIT; ++f) {
		GuardedSteps(1);
		const size_t n = Beams().size();
		if (n > nLive && f > WAIT - 320) beams.push_back(f % 32);
		nLive = n;
	}
	EXPECT_EQ(Body().y, CRAB_Y);
	EXPECT_EQ(beams, std::vector<int>(10, beams.empty() ? -1 : beams[0]));
	int nFrames = 0;
	for (; !IsSpanOverlap(Body().x, 26, gAPPWORK.PlayerX - 8, 8) && nFrames < 100; ++nFrames) {
		gPLAYER.nInvincible = 60;
		Step(CTLBIT_RIGHT);
	}
	ASSERT_LT(nFrames, 100);
	// It steps before the hero: the next frame finds the hero there and stops it, the one after moves it down.
	const int16_t x = Body().x;
	GuardedSteps(1);
	EXPECT_EQ(Body().x, x);
	EXPECT_EQ(Body().y, CRAB_Y);
	GuardedSteps(1);
	EXPECT_EQ(Body().x, x);
	EXPECT_EQ(Body().y, CRAB_Y + 1);
}

// Shut for over 300 frames, the eye opens a level every 16 frames, stays
// open 60 more and shuts a level every 8.
TEST_F(CrabTest, TheEyeOpensEverySixteenFramesStaysOpenAndShutsEveryEight)
{
	BuildCrab();
	std::vector<int> levels;
	for (int i = 0; i < 900; ++i) {
		levels.push_back(EyeLevel());
		GuardedSteps(1);
	}
	int nOpen = 0;
	while (nOpen < (int)levels.size() && levels[nOpen] == 0) ++nOpen;
	ASSERT_LT(nOpen + 400, (int)levels.size());
	EXPECT_GE(nOpen, 300 + 16);
	const struct {
		int nFrom, nTo, nLevel;
	} SPANS[] = {{0, 16, 1}, {16, 32, 2}, {32, 101, 3}, {101, 109, 2}, {109, 117, 1}, {117, 400, 0}};
	for (const auto& s : SPANS)
		for (int f = s.nFrom; f < s.nTo; ++f) EXPECT_EQ(levels[nOpen + f], s.nLevel) << f;
}

// Five arrows into the open eye: each flashes it, the fifth sets it dying
// in small explosions every 16 frames for 150 frames, its shell no longer
// touching anything; then it is gone with four fragments and its label,
// and the pools are as before it came.
TEST_F(CrabTest, FiveArrowsKillItInAChainOfExplosionsThenItsLabelRunsOnce)
{
	Build(HERO_AWAY, {}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"});
	const int32_t nTasks = Mons()->cTaskPool.GetLiveCount();
	const int nFree = Mons()->cSpriteMgr.GetFreeCount();
	const uint32_t nFreeBytes = FreeBytes(Mons());
	{
		CContextScope scope(Mons());
		CCrab::Create(CRAB_X, CRAB_Y, "*DEAD");
	}
	const std::string wav = dir.Write("blast.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
	ASSERT_TRUE(gDSound.LoadWave(SE_CRASH, wav.c_str()));
	EXPECT_EQ(ShootTheEyeFiveTimes(), (std::vector<int>{SE_CLINK, SE_BOSS_HIT, SE_KILL}));
	EXPECT_FALSE(Body().flags & SPR_COLOR);
	// Dying: only the weak point still touches.
	EXPECT_TRUE(IsMonsInRect(Body().x + 8, Body().y + 8, 8, 8));
	EXPECT_FALSE(IsMonsInRect(Body().x, Body().y, 4, 4));
	std::vector<int> blasts;
	for (int f = 1; f <= 150; ++f) {
		GuardedSteps(1);
		for (int nSound : SoundsPlayed())
			if (nSound == SE_CRASH) blasts.push_back(f);
		ASSERT_EQ(Bodies(), 2u) << f;  // the body and the eye
	}
	EXPECT_EQ(blasts, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144}));
	gDSound.Unload(SE_CRASH);
	PlatformAudioTakeLog();
	const int32_t nEffects = Effect()->cTaskPool.GetLiveCount();
	GuardedSteps(1);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(Bodies(), 0u);
	EXPECT_TRUE(LayerOf(Mons(), 9).mapSprites.empty());
	EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
	EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nEffects + 4);
	GuardedSteps(400);  // the beams, the label and the fragments are over
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(Mons()->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_EQ(Mons()->cSpriteMgr.GetFreeCount(), nFree);
	EXPECT_EQ(FreeBytes(Mons()), nFreeBytes);
}

// Its eye's task ends with the body, before the record goes: once it died,
// its freed record can hold anything and the frames go on.
TEST_F(CrabTest, NoPartStepsOnItsRecordOnceItIsFreed)
{
	BuildCrab();
	ASSERT_FALSE(ShootTheEyeFiveTimes().empty());
	for (int i = 0; i < 200 && Bodies(); ++i) GuardedSteps(1);
	ASSERT_EQ(Bodies(), 0u);
	FillPool(Mons(), 0x7F);  // its freed record written over
	GiveBack(Mons());
	GuardedSteps(120);
	EXPECT_EQ(ScrGetWvar(0), 1);
}

TEST_F(CrabTest, WhenAPoolIsFullItBacksOutLeavingNothing)
{
	Build(HERO_AWAY, {});
	CProcess* pMons = Mons();
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	const int nFree = pMons->cSpriteMgr.GetFreeCount();
	for (int nLeft : {0, 1, 5, 9}) {
		SCOPED_TRACE(nLeft);
		std::vector<CMapSprite*> taken;
		{
			CContextScope scope(pMons);
			while (pMons->cSpriteMgr.GetFreeCount() > nLeft) taken.push_back(pMons->cSpriteMgr.Create<CMapSprite>());
			CCrab::Create(CRAB_X, CRAB_Y, "*DEAD");
		}
		Step();
		EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
		EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nLeft);
		EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
		CContextScope scope(pMons);
		for (CMapSprite* p : taken) pMons->cSpriteMgr.Release(p);
	}
	EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nFree);
}

}  // namespace
