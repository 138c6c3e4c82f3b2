#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/game/enemies/casters/wizard.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int WIZARD_SHIMMER = 97;  // frames to condense or dissolve
constexpr int WIZARD_SOLID = 31;
constexpr int WIZARD_UNSEEN = 301;
constexpr int WIZARD_DYING = 121;
constexpr int WIZARD_SE_DISSOLVE = 29;
constexpr int WIZARD_ITEM_LAYER = 7;
constexpr uint16_t WIZARD_BEAM_U = 128, WIZARD_BEAM_V = 240;
constexpr uint16_t WIZARD_FIRE_V = 240;
constexpr uint16_t WIZARD_SPARK_U = 104, WIZARD_SPARK_V = 64;

class WizardTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		LoadSounds({WIZARD_SE_DISSOLVE});
	}

	// A wizard made at (x, y) by a step of P_MONS: its first step is the next frame's.
	void MakeWizard(float x, float y, const char* pLabel = "*DEAD")
	{
		BuildMons({});
		CContextScope scope(Mons());
		CWizard::Create(x, y, pLabel);
	}
	// The 48 rows, in order.
	static std::vector<CMapSpritePrm> Rows()
	{
		std::vector<CMapSpritePrm> rows;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (!(s.flags & SPR_ADD) && s.w == 32 && s.h == 1) rows.push_back(s);
		return rows;
	}
	static bool AllRows(bool (*pTest)(const CMapSpritePrm& r))
	{
		const std::vector<CMapSpritePrm> rows = Rows();
		if (rows.size() != WIZARD_ROWS) return false;
		for (const CMapSpritePrm& r : rows)
			if (!pTest(r)) return false;
		return true;
	}
	static bool IsSolidAt(int x) { return Rows().size() == WIZARD_ROWS && Rows()[0].x == x && Rows()[47].x == x; }
	static int ShotsShowing(uint16_t u, uint16_t v)
	{
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites) n += s.u == u && s.v == v;
		return n;
	}
	static int Beams() { return ShotsShowing(WIZARD_BEAM_U, WIZARD_BEAM_V); }
	static int Fireballs()
	{
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites) n += s.v == WIZARD_FIRE_V && s.u < 112;
		return n;
	}
	static int Sparks()
	{
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Effect(), MONS_BODY_LAYER).mapSprites)
			n += s.u == WIZARD_SPARK_U && s.v == WIZARD_SPARK_V;
		return n;
	}
	static bool IsTouchable() { return IsMonsInRect(-1e5f, -1e5f, 2e5f, 2e5f); }
	// Through the condensing into its solid frames.
	void StepIntoTheSolidFrames() { Steps(WIZARD_SHIMMER); }
};

// The shimmer: row i at sin(0.3 i + phase) x amplitude from its corner, the
// phase growing by 0.2 a frame and the amplitude falling by 0.5 from 48;
// in the 97th frame every row is at the corner, solid, for 31 frames; then
// SE_WOBBLE and in 97 frames it spreads again and is gone.
TEST_F(WizardTest, ItCondensesOutOfTheShimmerStandsSolidAndDissolves)
{
	MakeWizard(200, 100);
	ASSERT_EQ(Rows().size(), (size_t)WIZARD_ROWS);
	EXPECT_TRUE(IsSolidAt(200));  // as it was made
	EXPECT_EQ(Rows()[0].u, 0);
	EXPECT_EQ(Rows()[5].v, 144 + 5);
	float fPhase = 0;
	for (int n = 1; n < WIZARD_SHIMMER; ++n) {
		Step();
		fPhase += 0.2f;
		const float fAmp = 48 - 0.5f * n;
		const std::vector<CMapSpritePrm> rows = Rows();
		for (int i = 0; i < WIZARD_ROWS; i += 7) {
			ASSERT_EQ(rows[i].x, (int)(std::sin(0.3f * (float)i + fPhase) * fAmp + 200.0f)) << n << " row " << i;
			ASSERT_EQ(rows[i].y, 100 + i);
		}
	}
	Step();
	EXPECT_TRUE(IsSolidAt(200));
	SoundsPlayed();
	for (int n = 1; n < WIZARD_SOLID; ++n) {
		Step();
		ASSERT_TRUE(IsSolidAt(200)) << n;
	}
	EXPECT_TRUE(SoundsPlayed().empty());
	Step();
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{WIZARD_SE_DISSOLVE});
	for (int n = 1; n < WIZARD_SHIMMER; ++n) {
		Step();
		ASSERT_FALSE(Rows()[0].flags & SPR_HIDE) << n;
	}
	EXPECT_FALSE(IsSolidAt(200));
	Step();
	EXPECT_TRUE(AllRows([](const CMapSpritePrm& r) { return (r.flags & SPR_HIDE) != 0; }));
	EXPECT_TRUE(IsTouchable());  // unseen, its body still hurts
}

// Unseen for 301 frames: a beam toward a random point round its middle every
// 16 frames and one at the hero every 64, then it takes shape with one of its
// three looks, for a frame solid where it walked to, and condenses again.
TEST_F(WizardTest, UnseenItShootsBeamsEvery16And64FramesThenTakesShapeAgain)
{
	MakeWizard(600, 400);
	Steps(WIZARD_SHIMMER + WIZARD_SOLID + WIZARD_SHIMMER);
	std::string shots;
	int nBeams = Beams();
	for (int n = 1; n < WIZARD_UNSEEN; ++n) {
		Step();
		shots += (char)('0' + Beams() - nBeams);
		nBeams = Beams();
	}
	std::string expected;
	for (int n = 1; n < WIZARD_UNSEEN; ++n) expected += n % 64 == 0 ? '2' : n % 16 == 0 ? '1' : '0';
	EXPECT_EQ(shots, expected);
	EXPECT_TRUE(Rows()[0].flags & SPR_HIDE);  // still unseen
	Step();
	const std::vector<CMapSpritePrm> rows = Rows();
	EXPECT_FALSE(rows[0].flags & SPR_HIDE);
	EXPECT_TRUE(IsSolidAt(rows[0].x));
	EXPECT_NE(rows[0].x * 10000 + rows[0].y, 600 * 10000 + 400);  // it walked
	EXPECT_EQ(rows[0].u % 32, 0);
	EXPECT_LE(rows[0].u, 64);
	EXPECT_EQ(rows[10].v, 144 + 10);
	Step();
	EXPECT_FALSE(IsSolidAt(rows[0].x));
}

// The unseen walk turns a quarter at walls on its lower figure: in a pen it stays inside.
TEST_F(WizardTest, WallsTurnItsUnseenWalk)
{
	BuildMons({}, [] {
		Fill(8, 4, 16, 4, CHIP_WALL);
		Fill(8, 12, 16, 12, CHIP_WALL);
		Fill(8, 4, 8, 12, CHIP_WALL);
		Fill(16, 4, 16, 12, CHIP_WALL);
	});
	{
		CContextScope scope(Mons());
		CWizard::Create(180, 90, nullptr);
	}
	Steps(WIZARD_SHIMMER + WIZARD_SOLID + WIZARD_SHIMMER + WIZARD_UNSEEN);
	const CMapSpritePrm top = Rows()[0];
	EXPECT_TRUE(IsSolidAt(top.x));
	// The lower figure's box, 23 x 27 from (4, 20), lies between the walls.
	EXPECT_GE(top.x + 4, 9 * 16);
	EXPECT_LE(top.x + 4 + 23, 16 * 16);
	EXPECT_GE(top.y + 20, 5 * 16);
	EXPECT_LE(top.y + 20 + 27, 12 * 16);
}

// Only its solid frames take hits, and a boomerang none.
TEST_F(WizardTest, OnlyTheSolidFiguresTakesHitsAndABoomerangNone)
{
	MakeWizard(200, 100);
	Hit(HITKIND_SWORD, -8, 0, 48, 48);  // condensing
	StepIntoTheSolidFrames();
	Hit(HITKIND_BOOMERANG, -8, 0, 48, 48);
	Hit(HITKIND_BOOMERANG | HITKIND_SWORD, -8, 0, 48, 48);
	EXPECT_TRUE(SoundsPlayed().empty());
	Steps(WIZARD_SOLID + WIZARD_SHIMMER);
	SoundsPlayed();
	Hit(HITKIND_SWORD, -8, 0, 48, 48);  // unseen
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(Rows()[0].u, 0);
	EXPECT_EQ(Rows()[0].v, 144);
}

// A hurt wizard shows its hurt image, flashing, is pushed back five frames
// by half the push-back and on the sixth throws sixteen fireballs round its
// foot; it keeps the image through the dissolve, and the walk after it is
// 11 frames short.
TEST_F(WizardTest, AHurtWizardIsPushedBackAndAnswersWithSixteenFireballs)
{
	MakeWizard(200, 100);
	StepIntoTheSolidFrames();
	Hit(HITKIND_SWORD, -8, 0, 13, 48);  // from its left
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
	EXPECT_TRUE(AllRows([](const CMapSpritePrm& r) { return r.u == 0 && r.v >= 192 && (r.flags & SPR_COLOR); }));
	int x = Rows()[0].x;
	for (int n = 1; n <= 5; ++n) {
		Step();
		EXPECT_GT(Rows()[0].x, x) << n;
		EXPECT_TRUE(IsSolidAt(Rows()[0].x));
		x = Rows()[0].x;
		EXPECT_EQ(Fireballs(), 0);
	}
	Step();
	EXPECT_EQ(Rows()[0].x, x);
	EXPECT_EQ(Fireballs(), 16);
	EXPECT_TRUE(AllRows([](const CMapSpritePrm& r) { return !(r.flags & SPR_COLOR); }));
	Steps(WIZARD_SHIMMER);
	EXPECT_TRUE(AllRows([](const CMapSpritePrm& r) { return (r.flags & SPR_HIDE) && r.v >= 192; }));
	Steps(WIZARD_UNSEEN - 11 - 1);
	EXPECT_TRUE(Rows()[0].flags & SPR_HIDE);
	Step();
	EXPECT_FALSE(Rows()[0].flags & SPR_HIDE);
	EXPECT_EQ(Rows()[0].v, 144);
}

// Killed, it is out of reach and flickers every 4 frames among rings of ten
// sparks every 32 for 121 frames, then SE_BOSS_HIT: it is gone and ten drop
// rolls lie round its middle; its label runs once.
TEST_F(WizardTest, AKilledWizardFlickersAmongSparksAndLeavesTenDropRolls)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	MakeWizard(200, 100);
	StepIntoTheSolidFrames();
	Hit(HITKIND_SWORD);
	Steps(6 + WIZARD_SHIMMER + WIZARD_UNSEEN - 11 + WIZARD_SHIMMER);
	SoundsPlayed();
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
	EXPECT_FALSE(IsTouchable());
	std::string flicker;
	int nSparkRings = 0, nSparks = Sparks();
	for (int nCount = 3; nCount < WIZARD_DYING; ++nCount) {  // from the count of the solid frame it was hit in
		Step();
		ASSERT_EQ(Rows().size(), (size_t)WIZARD_ROWS) << nCount;
		flicker += Rows()[0].flags & SPR_HIDE ? '.' : '#';
		if (Sparks() - nSparks == 10) ++nSparkRings;
		nSparks = Sparks();
	}
	EXPECT_EQ(flicker.substr(0, 12), "#....####...");  // counts 3 to 14: toggled at 4, 8, 12
	EXPECT_EQ(nSparkRings, 3);  // at 32, 64 and 96
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(ScrGetWvar(0), 0);
	const CMapSpritePrm top = Rows()[0];
	Step();
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BOSS_HIT});
	EXPECT_TRUE(Rows().empty());
	const std::vector<CMapSpritePrm> items = LayerOf(Mons(), WIZARD_ITEM_LAYER).mapSprites;
	EXPECT_GT(items.size(), 3u);
	EXPECT_LE(items.size(), 10u);
	for (const CMapSpritePrm& s : items) {
		EXPECT_NEAR(s.x, top.x + 16, 20);
		EXPECT_NEAR(s.y, top.y + 24, 20);
	}
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
}

// The hit test of its last solid frame follows the change to the dissolve.
TEST_F(WizardTest, KilledOnItsLastSolidFrameItStillDies)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	MakeWizard(200, 100);
	StepIntoTheSolidFrames();
	Hit(HITKIND_SWORD);
	Steps(6 + WIZARD_SHIMMER + WIZARD_UNSEEN - 11 + WIZARD_SHIMMER + WIZARD_SOLID - 2);
	SoundsPlayed();
	Hit(HITKIND_SWORD);  // answered on the 31st
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{WIZARD_SE_DISSOLVE, SE_BOSS_HIT}));
	EXPECT_FALSE(IsTouchable());
	Steps(WIZARD_DYING);
	EXPECT_TRUE(Rows().empty());
}

// Short of sprites for its 48 rows it leaves nothing behind.
TEST_F(WizardTest, ShortOfSpritesForItsRowsItMakesNothing)
{
	BuildMons({});
	CProcess* pMons = Mons();
	CContextScope scope(pMons);
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	uint32_t nUsed = 0, nFree = 0;
	pMons->cMcb.GetUsage(&nUsed, &nFree);
	std::vector<CMapSprite*> taken;
	while (pMons->cSpriteMgr.GetFreeCount() > WIZARD_ROWS - 1) taken.push_back(pMons->cSpriteMgr.Create<CMapSprite>());
	{
		CAssertCapture cAsserts;
		CWizard::Create(200, 100, nullptr);
	}
	EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), WIZARD_ROWS - 1);
	for (CMapSprite* p : taken) pMons->cSpriteMgr.Release(p);
	Step();
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
	uint32_t nUsedAfter = 0, nFreeAfter = 0;
	pMons->cMcb.GetUsage(&nUsedAfter, &nFreeAfter);
	EXPECT_EQ(nFreeAfter, nFree);
	EXPECT_FALSE(IsTouchable());
}

}  // namespace
