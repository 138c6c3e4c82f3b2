#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/game/enemies/bosses/bigant.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/maphit.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sprite/mat33.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int ANT_KNOCK_FRAMES = 12;  // the knock-back and a frame
constexpr int ANT_STUN_STEPS = 151;

// What the first hit of an attack does to a variant at full life, and how
// many such hits, each after the answer to the one before, kill it (0: none).
struct AntAttackCase {
	const char* pLine;
	uint32_t nKind;
	std::vector<int> firstSounds;
	bool bFlashes;
	int nHitsToKill;
};

// A variant's hit area and what it shows the hero.
struct AntVariantCase {
	int nFlags;
	float fSize;
	uint32_t nKinds;
};

class BigAntTest : public MonsTest {
protected:
	static CQuadPrm Ant() { return QuadOf(Mons(), MONS_BODY_LAYER); }
	static size_t Ants() { return AntsOf(Mons()); }
	// The ants of the process: quads of layer 8.
	static size_t AntsOf(CProcess* pProcess) { return LayerOf(pProcess, MONS_BODY_LAYER).mapQuads.size(); }
	static bool IsAntFlashing() { return (Ant().flags & SPR_COLOR) != 0; }
	// An attack over the quad and well round it for one frame; the ant answers in the next.
	void HitAnt(uint32_t nKind)
	{
		const CQuadPrm q = Ant();
		const int x = *std::min_element(q.x, q.x + 4), y = *std::min_element(q.y, q.y + 4);
		{
			TestArea cAttack((float)x - 16, (float)y - 16, 72, 72, HITGROUP_ATTACK, nKind);
			Step();
		}
		Step();
	}
	// An ant made now, in P_MONS, stepping from the next frame.
	static void MakeAnt(float x, float y, int nFlags)
	{
		CContextScope scope(Mons());
		CBigAnt::Create(x, y, "*DEAD", nFlags);
	}
	// The corners Scale(size) x Rotate(heading) x Translate(x, y) give.
	static void ExpectCorners(const CQuadPrm& q, float fSize, float fHeading, float x, float y)
	{
		const CVec2 LOCAL[4] = {{-0.5f, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-0.5f, 0.5f}};
		const CMat33 m = Mul33(Mul33(MakeScale33(fSize), MakeRotate33(fHeading)), MakeTranslate33(x, y));
		for (int i = 0; i < 4; ++i) {
			const CVec2 p = Transform2(m, LOCAL[i]);
			EXPECT_EQ(q.x[i], (int16_t)p.x) << i;
			EXPECT_EQ(q.y[i], (int16_t)p.y) << i;
		}
	}
};

TEST_F(BigAntTest, EachAttackHurtsStunsClinksOrKillsAsTheVariantSays)
{
	const AntAttackCase CASES[] = {
		{"@MONS BIGANT 200 120 *DEAD", HITKIND_SWORD, {SE_HIT}, true, 6},
		{"@MONS BIGANT 200 120 *DEAD", HITKIND_ARROW, {SE_HIT}, true, 2},  // 1 and 3 more
		{"@MONS BIGANT 200 120 *DEAD", HITKIND_FIRE, {SE_HIT}, true, 6},
		{"@MONS BIGANT 200 120 *DEAD", HITKIND_EXPLOSION, {SE_HIT}, true, 6},
		{"@MONS BIGANT 200 120 *DEAD", HITKIND_BOOMERANG, {SE_KILL}, false, 0},
		{"@MONS BIGANT 200 120 *DEAD BIT(0)", HITKIND_ARROW, {SE_CLINK}, false, 0},
		{"@MONS BIGANT 200 120 *DEAD BIT(0)", HITKIND_FIRE, {SE_HIT}, true, 3},
		{"@MONS BIGANT 200 120 *DEAD BIT(0)", HITKIND_SWORD, {SE_HIT}, true, 9},
		{"@MONS BIGANT 200 120 *DEAD BIT(0)", HITKIND_BOOMERANG, {SE_KILL}, false, 0},
		{"@MONS BIGANT 200 120 *DEAD BIT(1)", HITKIND_SWORD, {SE_HIT}, true, 3},
		{"@MONS BIGANT 200 120 *DEAD BIT(1)", HITKIND_ARROW, {SE_KILL}, false, 1},
		{"@MONS BIGANT 200 120 *DEAD BIT(0,1)", HITKIND_FIRE, {SE_KILL}, false, 1},
		{"@MONS BIGANT 200 120 *DEAD BIT(0,1)", HITKIND_SWORD, {SE_HIT}, true, 4},
		{"@MONS BIGANT 200 120 *DEAD BIT(0,1)", HITKIND_ARROW, {SE_CLINK}, false, 0},
		{"@MONS BIGANT 200 120 *DEAD BIT(2)", HITKIND_ARROW, {SE_HIT}, true, 3},
		{"@MONS BIGANT 200 120 *DEAD BIT(0,2)", HITKIND_FIRE, {SE_HIT}, true, 5},
		{"@MONS BIGANT 200 120 *DEAD BIT(1,2)", HITKIND_SWORD, {SE_HIT}, true, 3},
	};
	for (const AntAttackCase& c : CASES) {
		SCOPED_TRACE(std::string(c.pLine) + " kind " + std::to_string(c.nKind));
		BuildMons({c.pLine});
		const int32_t nEffects = Effect()->cTaskPool.GetLiveCount();
		HitAnt(c.nKind);
		EXPECT_EQ(SoundsPlayed(), c.firstSounds);
		int nHits = 1;
		if (Ants()) {
			EXPECT_EQ(IsAntFlashing(), c.bFlashes);
			for (; Ants() && nHits < 12; ++nHits) {
				Steps(c.nKind & HITKIND_BOOMERANG ? ANT_STUN_STEPS + 1 : ANT_KNOCK_FRAMES);
				EXPECT_FALSE(IsAntFlashing());
				HitAnt(c.nKind);
			}
		}
		if (c.nHitsToKill == 0) {
			EXPECT_EQ(Ants(), 1u);
		} else {
			EXPECT_EQ(nHits, c.nHitsToKill);
			EXPECT_EQ(Ants(), 0u);
			EXPECT_FALSE(IsMonsInRect(-1000, -1000, 3000, 3000));
			EXPECT_EQ(Effect()->cTaskPool.GetLiveCount(), nEffects + 2);  // two fragments, no drop
			Steps(3);
			EXPECT_EQ(ScrGetWvar(0), 1);  // the label ran once
		}
		EndStage();
		ScrSetWvar(0, 0);
	}
}

// Small is tested before big; the hit area is size x size from the ant's
// point, and shows the hero the variant's hard and heavy bits.
TEST_F(BigAntTest, TheVariantGivesTheHitAreasSizeAndKinds)
{
	const AntVariantCase CASES[] = {
		{0, 16, 0},
		{BIGANT_HARD, 16, HITKIND_HARD},
		{BIGANT_SMALL, 8, 0},
		{BIGANT_HARD | BIGANT_SMALL, 8, HITKIND_HARD},
		{BIGANT_BIG, 32, HITKIND_HEAVY},
		{BIGANT_HARD | BIGANT_BIG, 32, HITKIND_HEAVY | HITKIND_HARD},
		{BIGANT_SMALL | BIGANT_BIG, 8, 0},
	};
	for (const AntVariantCase& c : CASES) {
		SCOPED_TRACE(c.nFlags);
		BuildMons({});
		MakeAnt(200, 120, c.nFlags);
		TestArea cInside(200 + c.fSize - 1, 120 + c.fSize - 1, 1, 1, HITGROUP_PLAYER, 0);
		TestArea cOutside(200 + c.fSize + 1, 120 + c.fSize + 1, 1, 1, HITGROUP_PLAYER, 0);
		TestArea cBefore(198, 120, 1, 1, HITGROUP_PLAYER, 0);
		Step();  // the first step moves it less than a pixel
		EXPECT_EQ(cInside.cArea.nKindRecv & ~HITKIND_SHOTSTOP, c.nKinds);
		EXPECT_TRUE(cInside.cArea.nHit & HitFrom(HITGROUP_MONS));
		EXPECT_FALSE(cOutside.cArea.nHit & HitFrom(HITGROUP_MONS));
		EXPECT_FALSE(cBefore.cArea.nHit & HitFrom(HITGROUP_MONS));
		EXPECT_EQ(Ant().u[0], c.nFlags & BIGANT_HARD ? 96 : 64);
		for (float z : Ant().z) EXPECT_EQ(z, 0.0f);
		EndStage();
	}
}

// It circles 120 frames at 0.8 pixels a frame, turning 0.2 radians a frame,
// walking its two pictures every 8; then it chases the hero for 45 frames at
// 1.2, its turn swinging 0.07 a frame toward the hero's side, up to 0.2.
TEST_F(BigAntTest, ItCirclesThenChasesTheHeroFrameByFrame)
{
	BuildMons({});
	MakeAnt(200, 120, 0);
	float x = 200, y = 120, fHeading = 0.1f, fTurn = 0.2f;
	int nFrame = 1;  // flipped once when it was placed
	ExpectCorners(Ant(), 16, fHeading, x, y);
	for (int n = 1; n <= 121 + 46; ++n) {
		SCOPED_TRACE(n);
		Step();
		const bool bChase = n > 121 && n < 121 + 46;
		if (n <= 120 || bChase) {
			const float fSpeed = n <= 120 ? 0.8f : 1.2f;
			if (bChase) {
				const CVec2 h(std::cos(fHeading), std::sin(fHeading));
				const CVec2 t((float)gAPPWORK.PlayerX - x, (float)gAPPWORK.PlayerY - y);
				fTurn = TurnSide(h, t) < 0 ? std::fmin(fTurn + 0.07f, 0.2f) : std::fmax(fTurn - 0.07f, -0.2f);
			}
			fHeading += fTurn;
			x += std::cos(fHeading) * fSpeed;
			y += std::sin(fHeading) * fSpeed;
			const int nCount = n <= 120 ? n : n - 121;
			if (nCount % 8 == 0) nFrame ^= 1;
		}
		const CQuadPrm q = Ant();
		ExpectCorners(q, 16, fHeading, x, y);
		EXPECT_EQ(q.v[0], 64 + 16 * nFrame);
		EXPECT_EQ(q.v[2], 80 + 16 * nFrame);
		EXPECT_EQ(q.u[1], 96);
	}
	EXPECT_LT(fTurn, 0.2f);  // the chase turned it toward the hero
}

// A hit from its left pushes it right by half the push-back for 10 frames,
// red over its picture; it then chases.
TEST_F(BigAntTest, AHurtAntIsPushedBackTenFramesFlashingRed)
{
	BuildMons({});
	MakeAnt(200, 120, 0);
	{
		TestArea cAttack(188, 120, 14, 16, HITGROUP_ATTACK, HITKIND_SWORD);
		Step();
	}
	Step();
	ASSERT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	CQuadPrm q = Ant();
	Step();
	const int nMove = Ant().x[0] - q.x[0];
	EXPECT_GE(nMove, 4);
	EXPECT_LE(nMove, 5);
	for (int i = 1; i <= 10; ++i) {
		SCOPED_TRACE(i);
		const CQuadPrm now = Ant();
		EXPECT_EQ(now.x[0], q.x[0] + nMove);
		EXPECT_EQ(now.y[0], q.y[0]);
		EXPECT_TRUE(now.flags & SPR_COLOR);
		EXPECT_EQ(now.a[i % 4], 128);
		EXPECT_EQ(now.r[i % 4], 255);
		EXPECT_EQ(now.g[i % 4], 0);
		q = now;
		Step();
	}
	EXPECT_FALSE(IsAntFlashing());
}

// A boomerang holds it still for 151 steps; a second one during the stun renews it.
TEST_F(BigAntTest, ABoomerangHoldsItStillAndASecondRenewsTheStun)
{
	for (bool bSecond : {false, true}) {
		SCOPED_TRACE(bSecond);
		BuildMons({"@MONS BIGANT 200 120 *DEAD"});
		HitAnt(HITKIND_BOOMERANG);
		const CQuadPrm q = Ant();
		int nStill = 0;
		for (int i = 0; i < 400 && Ant().x[0] == q.x[0] && Ant().y[0] == q.y[0]; ++i) {
			if (bSecond && nStill == 98) {
				HitAnt(HITKIND_BOOMERANG);
				nStill += 2;
				continue;
			}
			Step();
			++nStill;
		}
		EXPECT_EQ(nStill - 1, bSecond ? 100 + ANT_STUN_STEPS : ANT_STUN_STEPS);  // the last step moved it
		EXPECT_EQ(ScrGetWvar(0), 0);
		EndStage();
	}
}

// The rock of the ant hole hides a small ant one time in 20, a hard one
// one in five of those: it crawls out where the rock lay, in the process
// that lifted it.
TEST_F(BigAntTest, ALiftedAntHoleReleasesAnAntOneTimeInTwenty)
{
	BuildMons({});
	CProcess* pHero = PlayerProcess();
	int nAnts = 0, nHard = 0, nSmall = 0;
	for (int nPos = 0; nPos < RANDOM_TABLE_SZ; ++nPos) {
		ResetRandom();
		for (int i = 0; i < nPos; ++i) StepRandom();
		const bool bAnt = GetRandomN(20) == 0;
		const bool bHard = GetRandomN(5) == 0;
		ResetRandom();
		for (int i = 0; i < nPos; ++i) StepRandom();
		MapB.SetChip(5, 12, 7);
		const size_t nBefore = AntsOf(pHero);
		{
			CContextScope scope(pHero);
			LiftChip(5, 12, 7);
		}
		EXPECT_EQ(MapB.GetChip(12, 7), 1);
		ASSERT_EQ(AntsOf(pHero), nBefore + (bAnt ? 1 : 0)) << nPos;
		if (!bAnt) continue;
		++nAnts;
		const CQuadPrm q = LayerOf(pHero, MONS_BODY_LAYER).mapQuads.back();
		EXPECT_EQ(q.u[0], bHard ? 96 : 64);
		// The small ant is 12 pixels long, the hard one (not small) 24.
		EXPECT_EQ(std::abs(q.x[1] - q.x[0]) + std::abs(q.y[1] - q.y[0]) > 16, bHard);
		(bHard ? nHard : nSmall) += 1;
	}
	EXPECT_GT(nAnts, 5);
	EXPECT_GT(nHard, 0);
	EXPECT_GT(nSmall, nHard);
	ResetRandom();
}

}  // namespace
