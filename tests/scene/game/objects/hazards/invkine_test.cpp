#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "scene/game/objects/hazards/invkine.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sprite/spritechain.h"
#include "system/sound/dsound.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/hazardtest.h"
#include "tests/fixtures/soundlog.h"

namespace {

using TentacleCorner = std::pair<int, int>;

constexpr float TENTACLE_MAX_ANGLE = std::numbers::pi_v<float> / 4;

class InvKineTest : public HazardTest {
protected:
	void SetUp() override
	{
		HazardTest::SetUp();
		PlatformAudioHold(true);
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		ASSERT_TRUE(gDSound.LoadWave(SE_CLINK, wav.c_str()));
	}
	void TearDown() override
	{
		gDSound.Unload(SE_CLINK);
		PlatformAudioHold(false);
		ResetRandom();
		HazardTest::TearDown();
	}

	// The stage with the hero at its line and a tentacle rooted at (x, y); the
	// tentacles' direction as at the game's start.
	CInvKine* BuildTentacle(const char* pHero, float x, float y)
	{
		Build(pHero, {});
		CInvKine::bGrow = false;
		CContextScope scope(Mons());
		return CInvKine::Create(x, y);
	}
	// The corners of the drawn link sprites, root first.
	static std::vector<TentacleCorner> Links()
	{
		std::vector<TentacleCorner> links;
		for (const CMapSpritePrm& s : LayerOf(Mons(), HAZARD_LAYER).mapSprites)
			if (s.bank == 2 && s.u == 240 && s.v == 224) links.push_back({s.x, s.y});
		return links;
	}
	// The monster beams drawn, all or those with their corner at the point.
	static std::vector<TentacleCorner> Beams()
	{
		std::vector<TentacleCorner> beams;
		for (const CMapSpritePrm& s : LayerOf(Mons(), HAZARD_LAYER).mapSprites)
			if (s.bank == 1 && s.u == 128 && s.v == 240) beams.push_back({s.x, s.y});
		return beams;
	}
	static int BeamsAt(TentacleCorner at)
	{
		const std::vector<TentacleCorner> beams = Beams();
		return (int)std::count(beams.begin(), beams.end(), at);
	}
	// The first random number of the coming frame is odd or even.
	static void SetNextRandomOdd(bool bOdd)
	{
		for (uint32_t nSeed = 0; nSeed < RANDOM_TABLE_SZ; nSeed += RANDOM_TABLE_MAX) {
			SeedRandom(nSeed);
			StepRandom();
			const bool bIsOdd = GetRandom() & 1;
			SeedRandom(nSeed);
			if (bIsOdd == bOdd) return;
		}
		ADD_FAILURE() << "no seed";
	}
	// The frame that ends tracking, choosing by the random number's parity.
	void LeaveTrack(bool bSweep)
	{
		SetNextRandomOdd(bSweep);
		Step();
	}
	// A tentacle made straight leaves tracking at once.
	void LeaveTrackAtOnce(CInvKine* p, bool bSweep)
	{
		p->nCount = 300;
		LeaveTrack(bSweep);
	}
	static float Length(const CInvKine* p, int i) { return p->cChain.cLinks[i].fLength; }
	static float Angle(const CInvKine* p, int i) { return p->cChain.cLinks[i].fAngle; }
};

// The corners the Part's steps give, from a chain of the kernel's stepped alongside.
struct TentacleModel {
	TentacleModel(float x, float y)
	{
		for (int i = 0; i < CInvKine::LINK_NUM; ++i) cChain.AddLink();
		cChain.cLinks[0].cLocal = MakeTranslate33(x, y);
	}
	void Track(float tx, float ty)
	{
		fSway += 0.025f;
		const float fTurn = std::sin(fSway) * std::cos(fSway) * 0.05f;
		for (int i = 0; i < CInvKine::LINK_NUM; ++i) cChain.cLinks[i].fAngle += fTurn;
		cChain.Reach(tx, ty);
	}
	std::vector<TentacleCorner> Corners() const
	{
		std::vector<TentacleCorner> corners;
		CMat33 m = MAT33_IDENTITY;
		for (int i = 0; i < CInvKine::LINK_NUM; ++i) {
			m = Mul33(cChain.cLinks[i].cLocal, m);
			corners.push_back({(int)m.m[2][0], (int)m.m[2][1]});
		}
		return corners;
	}

	CSpriteChain cChain;
	float fSway = 0;
};

TEST_F(InvKineTest, BendsTowardTheHeroFrameByFrameAsItWalksRound)
{
	CInvKine* p = BuildTentacle("@PLAYER POS 40 100 VEC_R", 120, 20);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(Links(), std::vector<TentacleCorner>(9, {120, 20}));  // made at the root
	TentacleModel model(120, 20);
	for (int n = 1; n <= 300; ++n) {
		SCOPED_TRACE(n);
		// From frame 101 the hero walks right, under the root and past it.
		const uint32_t nHeld = n > 100 && n <= 250 ? CTLBIT_RIGHT : 0;
		model.Track((float)gAPPWORK.PlayerX, (float)gAPPWORK.PlayerY);  // the hero's place of the frame before
		Step(nHeld);
		ASSERT_EQ(Links(), model.Corners());
	}
	EXPECT_GT(gAPPWORK.PlayerX, 150);
	const TentacleCorner tip = Links().back();
	EXPECT_TRUE(IsMonsInRect(tip.first + 4, tip.second + 4, 8, 8));
	EXPECT_FALSE(IsMonsInRect(116, 16, 8, 8));  // only the tip has a body
}

TEST_F(InvKineTest, ItSwaysAlikeWhereverTheHeroIsButLeansToItsSide)
{
	std::vector<int> tipX[2];
	for (int nSide : {0, 1}) {
		BuildTentacle(nSide ? "@PLAYER POS 200 100 VEC_L" : "@PLAYER POS 40 100 VEC_R", 120, 20);
		for (int n = 1; n <= 300; ++n) {
			Step();
			tipX[nSide].push_back(Links().back().first);
		}
		EndStage();
	}
	// The same sway swings the tip 50 pixels to and fro on either side, while
	// from its tenth frame it keeps more than 30 pixels nearer the hero.
	for (const std::vector<int>& x : tipX) EXPECT_GT(*std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()), 45);
	for (int n = 10; n <= 300; ++n) EXPECT_GT(tipX[1][n - 1] - tipX[0][n - 1], 30) << n;
}

TEST_F(InvKineTest, AfterTrackingItSweepsOrStretchesByTheRandomNumbersParityAndTracksAgain)
{
	for (bool bSweep : {true, false}) {
		SCOPED_TRACE(bSweep);
		CInvKine* p = BuildTentacle("@PLAYER POS 40 100 VEC_R", 80, 20);
		ASSERT_NE(p, nullptr);
		Steps(300);
		const std::vector<TentacleCorner> tracked = Links();
		const float fTracked = Angle(p, 3);
		EXPECT_NE(fTracked, 0.0f);
		LeaveTrack(bSweep);
		EXPECT_EQ(p->nCount, 0);
		EXPECT_EQ(Angle(p, 3), fTracked);  // the leaving frame does nothing else
		EXPECT_EQ(Links(), tracked);
		Steps(180);
		if (bSweep) {
			EXPECT_EQ(Length(p, 8), 8.0f);
			EXPECT_NE(Angle(p, 3), fTracked);
		} else {
			EXPECT_NE(Length(p, 8), 8.0f);
			EXPECT_EQ(Angle(p, 3), fTracked);
		}
		const float fLength = Length(p, 4), fAngle = Angle(p, 4);
		Step();  // back to tracking: nothing changes yet
		EXPECT_EQ(p->nCount, 0);
		EXPECT_EQ(Length(p, 4), fLength);
		EXPECT_EQ(Angle(p, 4), fAngle);
		Step();
		EXPECT_EQ(p->nCount, 1);
		EXPECT_EQ(Length(p, 4), fLength);  // what the sweep or stretch left stays
		EndStage();
	}
}

TEST_F(InvKineTest, ASweepTurnsEveryJointToItsBoundAndBackShootingEveryEighthFrameWhileTheTipIsOnScreen)
{
	// Rooted in the view, or 240 pixels right of it.
	for (float fRootX : {80.0f, 400.0f}) {
		SCOPED_TRACE(fRootX);
		CInvKine* p = BuildTentacle("@PLAYER POS 40 60 VEC_R", fRootX, 20);
		ASSERT_NE(p, nullptr);
		LeaveTrackAtOnce(p, true);
		const bool bOnScreen = fRootX < 160;
		int nShots = 0;
		size_t nBeams = 0;
		for (int n = 1; n <= 180; ++n) {
			SCOPED_TRACE(n);
			Step();
			const TentacleCorner tip = Links().back();
			const TentacleCorner from = {(int)p->cHitArea.x + 4, (int)p->cHitArea.y + 4};
			EXPECT_EQ(from, TentacleCorner(tip.first + 8, tip.second + 8));  // the tip's middle
			// A new beam starts there every eighth frame, and in no other; those
			// before fly to the hero, where they end.
			const bool bShot = bOnScreen && n % 8 == 0;
			if (bShot) {
				EXPECT_GE(BeamsAt(from), 1);
			}
			EXPECT_LE(Beams().size(), nBeams + (bShot ? 1 : 0));
			nBeams = Beams().size();
			nShots += bShot && BeamsAt(from) > 0;
			for (int i = 1; i < 9; ++i) EXPECT_EQ(Length(p, i), 8.0f);
			if (n == 78) {
				for (int i = 1; i < 9; ++i) EXPECT_NEAR(Angle(p, i), -0.78f, 1e-4f);
			}
			if (n == 79) {
				// The first joint meets its bound and turns the rest back in the same frame.
				EXPECT_EQ(Angle(p, 1), -TENTACLE_MAX_ANGLE);
				for (int i = 2; i < 9; ++i) EXPECT_NEAR(Angle(p, i), -0.77f, 1e-4f);
				EXPECT_TRUE(CInvKine::bGrow);
			}
			for (int i = 1; i < 9; ++i) {
				EXPECT_GE(Angle(p, i), -TENTACLE_MAX_ANGLE);
				EXPECT_LE(Angle(p, i), TENTACLE_MAX_ANGLE);
			}
		}
		EXPECT_EQ(nShots, bOnScreen ? 22 : 0);
		if (!bOnScreen) {
			EXPECT_EQ(nBeams, 0u);
		}
		EndStage();
	}
}

TEST_F(InvKineTest, AStretchFoldsTheTentacleOntoItsRootAndGrowsItBack)
{
	CInvKine* p = BuildTentacle("@PLAYER POS 40 100 VEC_R", 80, 20);
	ASSERT_NE(p, nullptr);
	LeaveTrackAtOnce(p, false);
	std::vector<int> folded;
	for (int n = 1; n <= 180; ++n) {
		SCOPED_TRACE(n);
		Step();
		for (int i = 1; i < 9; ++i) {
			EXPECT_GE(Length(p, i), 0.0f);
			EXPECT_LE(Length(p, i), 16.0f);
		}
		if (Links() == std::vector<TentacleCorner>(9, {80, 20})) folded.push_back(n);
		if (n == 1) {
			EXPECT_EQ(Links().back(), TentacleCorner(80, 83));  // 8 x 7.9 below the root
		}
		if (n == 80) {
			for (int i = 1; i < 9; ++i) EXPECT_NEAR(Length(p, i), 0.0f, 1e-4f);
		}
		if (n == 81) {
			// The first link meets 0 and turns the rest to growing in the same frame.
			EXPECT_EQ(Length(p, 1), 0.0f);
			for (int i = 2; i < 9; ++i) EXPECT_NEAR(Length(p, i), 0.1f, 1e-4f);
			EXPECT_TRUE(CInvKine::bGrow);
		}
	}
	EXPECT_EQ(folded, (std::vector<int>{79, 80, 81}));  // under a pixel from the root
	// 99 frames of growing back from 0, and from 0.1.
	EXPECT_NEAR(Length(p, 1), 9.9f, 1e-3f);
	for (int i = 2; i < 9; ++i) EXPECT_NEAR(Length(p, i), 10.0f, 1e-3f);
	EXPECT_EQ(Links().back(), TentacleCorner(80, 99));
}

TEST_F(InvKineTest, ItsTipIsAHardBodyThatHurtsTheHeroAndRingsUnderItsBlows)
{
	CInvKine* p = BuildTentacle("@PLAYER POS 40 100 VEC_R", 120, 20);
	ASSERT_NE(p, nullptr);
	Step();
	const TentacleCorner tip = Links().back();
	EXPECT_EQ(p->cHitArea.nKind & HITKIND_HARD, HITKIND_HARD);
	EXPECT_EQ(Felt(tip.first + 4, tip.second + 4, 8, 8), HitFrom(HITGROUP_MONS));
	EXPECT_EQ(Felt(tip.first, tip.second, 3, 3), 0u);  // the picture's corner is no body
	SoundsPlayed();
	for (int nBlow = 0; nBlow < 2; ++nBlow) {
		{
			const TentacleCorner at = Links().back();  // it moves a few pixels a frame
			TestArea cBlow(at.first - 16, at.second - 16, 48, 48, HITGROUP_ATTACK, HITKIND_SWORD);
			Step();
		}
		Steps(2);
	}
	EXPECT_EQ(SoundsPlayed(), std::vector<int>(2, SE_CLINK));  // once a blow
}

TEST_F(InvKineTest, MadeWithAFullPoolNothingIsLeft)
{
	for (Full f : {MEMORY, SPRITES, TASKS}) {
		Build(HERO_AWAY, {});
		CInvKine* p = reinterpret_cast<CInvKine*>(1);
		ExpectBacksOut(f, [&] { p = CInvKine::Create(120, 20); });
		EXPECT_EQ(p, nullptr);
		EndStage();
	}
}

TEST_F(InvKineTest, SpritesForOnlyPartOfItAreAllGivenBack)
{
	Build(HERO_AWAY, {});
	CProcess* pMons = Mons();
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	uint32_t nUsed0 = 0, nFree0 = 0, nUsed = 0, nFree = 0;
	pMons->cMcb.GetUsage(&nUsed0, &nFree0);
	{
		CContextScope scope(pMons);
		std::vector<CMapSprite*> sprites;
		while (CMapSprite* pSprite = pMons->cSpriteMgr.Create<CMapSprite>()) sprites.push_back(pSprite);
		for (int i = 0; i < 5; ++i) {  // room for five links of the nine
			pMons->cSpriteMgr.Release(sprites.back());
			sprites.pop_back();
		}
		{
			CAssertCapture cAsserts;
			EXPECT_EQ(CInvKine::Create(120, 20), nullptr);
		}
		for (int i = 0; i < 5; ++i) {  // the five are free again
			CMapSprite* pSprite = pMons->cSpriteMgr.Create<CMapSprite>();
			EXPECT_NE(pSprite, nullptr);
			if (pSprite) sprites.push_back(pSprite);
		}
		for (CMapSprite* pSprite : sprites) pMons->cSpriteMgr.Release(pSprite);
	}
	pMons->cMcb.GetUsage(&nUsed, &nFree);
	EXPECT_EQ(nUsed, nUsed0);
	Step();
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
	EXPECT_FALSE(IsMonsInRect(0, 0, 1600, 1600));
}

}  // namespace
