#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/ground/grassbug.h"
#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int GRASSBUG_SE_RUSTLE = 30;
constexpr int GRASSBUG_COVER_LAYER = 4;
constexpr int GRASSBUG_LEAF_LAYER = 4;  // in the effects' process
constexpr int GRASSBUG_RUSTLE = 61;     // the cover shows from the creep's last frame through the 60 of the rustle
constexpr int GRASSBUG_LEAP = 39;       // launched at 3, falling 0.15 a frame: down in the 39th
constexpr int GRASSBUG_ON_BACK = 60;
constexpr uint16_t GRASSBUG_STONE_U = 88, GRASSBUG_STONE_V = 64;

class GrassBugTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		LoadSounds({GRASSBUG_SE_RUSTLE});
	}
	// A bug in tall grass over cells 10 to 15, rows 6 to 9 (160 to 255, 96 to 159).
	void BuildInGrass(const char* pLine = "@MONS GRASSBUG 200 120 *DEAD")
	{
		BuildMons({pLine}, [] { Fill(10, 6, 15, 9, CHIP_GRASS); });
	}
	static CMapSpritePrm Cover() { return SpriteOf(Mons(), GRASSBUG_COVER_LAYER); }
	static bool IsShown(const CMapSpritePrm& s) { return !(s.flags & SPR_HIDE); }
	static size_t Stones()
	{
		size_t n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			n += s.u == GRASSBUG_STONE_U && s.v == GRASSBUG_STONE_V;
		return n;
	}
	static size_t Leaves() { return LayerOf(Effect(), GRASSBUG_LEAF_LAYER).mapSprites.size(); }
	static bool IsHarmful() { return IsMonsInRect(0, 0, 1000, 1000); }
};

TEST_F(GrassBugTest, UnderGrassItIsUnseenThenTheGrassRustlesThenItLeapsOutThrowingStonesAndHidesAgain)
{
	BuildInGrass();
	int nHidden = 0;
	for (; nHidden < 300 && !IsShown(Cover()); ++nHidden) {
		EXPECT_FALSE(IsShown(Body()));
		EXPECT_FALSE(IsHarmful());
		Step();
	}
	EXPECT_GE(nHidden, 170);
	EXPECT_LE(nHidden, 181);
	const CMapSpritePrm b = Body();
	std::vector<uint16_t> us;
	for (int i = 1; i < GRASSBUG_RUSTLE; ++i) {
		EXPECT_TRUE(IsShown(Cover())) << i;
		EXPECT_FALSE(IsShown(Body())) << i;
		EXPECT_EQ(Cover().x, b.x);
		if (us.empty() || us.back() != Cover().u) us.push_back(Cover().u);
		Step();
	}
	EXPECT_EQ(us, (std::vector<uint16_t>{64, 80, 64, 80, 64, 80, 64, 80}));  // a new picture every 8 frames
	EXPECT_TRUE(SoundsPlayed().empty());
	Step();
	EXPECT_FALSE(IsShown(Cover()));
	EXPECT_TRUE(IsShown(Body()));
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{GRASSBUG_SE_RUSTLE});
	EXPECT_EQ(Leaves(), 2u);
	EXPECT_TRUE(IsHarmful());
	int nTop = b.y;
	size_t nStones = 0;
	for (int i = 1; i < GRASSBUG_LEAP; ++i) {
		Step();
		EXPECT_EQ(Body().x, b.x) << i;  // straight up and down
		EXPECT_LT(Body().y, b.y) << i;
		nTop = std::min(nTop, (int)Body().y);
		nStones = std::max(nStones, Stones());
	}
	EXPECT_EQ(nTop, b.y - 29);  // 28.5 pixels up at the top
	EXPECT_EQ(nStones, 2u);  // at 16 and 32 frames up
	Step();
	EXPECT_FALSE(IsShown(Body()));
	EXPECT_FALSE(IsHarmful());
}

TEST_F(GrassBugTest, HiddenUnderGrassItIgnoresEveryAttack)
{
	BuildInGrass();
	Steps(20);
	for (uint32_t nKind : {HITKIND_SWORD, HITKIND_ARROW, HITKIND_BOOMERANG, HITKIND_EXPLOSION}) {
		HitBody(Body(), HITGROUP_ATTACK, nKind);
		EXPECT_TRUE(SoundsPlayed().empty()) << nKind;
	}
	EXPECT_EQ(Bodies(), 1u);
}

TEST_F(GrassBugTest, AwayFromGrassItRunsAboutInTheOpenAPixelAFrameAndHidesInTheFirstGrassAfter30Frames)
{
	BuildMons({"@MONS GRASSBUG 200 120"});
	EXPECT_TRUE(IsShown(Body()));
	EXPECT_TRUE(IsHarmful());
	int x = Body().x, y = Body().y;
	for (int i = 0; i < 60; ++i) {
		Step();
		EXPECT_EQ(std::abs(Body().x - x) + std::abs(Body().y - y), 1) << i;
		x = Body().x;
		y = Body().y;
	}
	EndStage();

	// Grass all round it: it goes under at the 31st frame.
	BuildMons({"@MONS GRASSBUG 200 120"}, [] {
		Fill(9, 5, 16, 10, CHIP_GRASS);
		Fill(12, 7, 13, 8, CHIP_FLOOR);
	});
	int n = 0;
	for (; n < 100 && IsShown(Body()); ++n) Step();
	EXPECT_GE(n, 20);
	EXPECT_LE(n, 31);
	EXPECT_FALSE(IsHarmful());
}

// At the map's left edge a wall test of a step off the map probes nothing:
// what the last test probed, here the grass under another bug creeping
// under grass, is no grass under the bug in the open, which never hides.
TEST_F(GrassBugTest, AtTheMapsEdgeABugInTheOpenHidesOnlyInGrassOfItsOwn)
{
	BuildMons({"@MONS GRASSBUG 200 120", "@MONS GRASSBUG 0 112"}, [] {
		Fill(10, 6, 15, 9, CHIP_GRASS);
		Fill(0, 6, 2, 9, CHIP_WALL);
		Fill(0, 7, 1, 8, CHIP_FLOOR);
	});
	const auto EdgeBug = [] {
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.x < 32 && s.v == 112) return s;
		return CMapSpritePrm{};
	};
	int nAtEdge = 0;
	for (int i = 0; i < 600; ++i) {
		Step();
		const CMapSpritePrm b = EdgeBug();
		ASSERT_TRUE(IsShown(b)) << i;
		nAtEdge += b.x == 0;
	}
	EXPECT_GT(nAtEdge, 30);  // it ran into the edge, again and again
}

// A bug that never leapt still holds the launch it was made with: struck
// on the ground it is pushed a quarter of the push-back once and runs on,
// never thrown into the air by that launch.
TEST_F(GrassBugTest, StruckOnTheGroundItIsPushedOnceAndRunsOn)
{
	BuildMons({"@MONS GRASSBUG 200 120"});
	const CMapSpritePrm b = Body();
	HitBody(b, HITGROUP_ATTACK, HITKIND_SWORD, 8, -4, 24, 24);  // from its right
	EXPECT_TRUE(IsFlashing());
	const int x = Body().x;
	Step();
	EXPECT_FALSE(IsFlashing());
	EXPECT_LT(Body().x, x);  // the quarter push, away from the blow
	for (int i = 0; i < 40; ++i) {
		const int y = Body().y;
		Step();
		EXPECT_LE(std::abs(Body().y - y), 1) << i;  // running, never flung up (2.85 pixels in a launch's first frame)
	}
}

// Struck in the leap's 10th frame, it answers in the 11th, flashing where
// it is, its leap held for that frame. The knock-back then carries it a
// quarter of the push-back (10 to the left, 3 pixels) a frame while its leap
// goes on; in the knock-back's 29th frame, the leap's 39th step, it lands
// there, the flash over, and hides in the grass.
TEST_F(GrassBugTest, StruckInALeapItIsCarriedByQuarterPushesUntilItLands)
{
	constexpr int STRUCK_AT = 10, QUARTER_PUSH = 3;
	BuildInGrass();
	while (!IsShown(Body())) Step();
	const int nGround = Body().y;
	Steps(STRUCK_AT - 1);
	const CMapSpritePrm b = Body();
	HitBody(b, HITGROUP_ATTACK, HITKIND_SWORD, 8, -4, 24, 24);  // from its right
	EXPECT_TRUE(IsFlashing());
	EXPECT_EQ(Body().x, b.x);
	const int nCarried = GRASSBUG_LEAP - STRUCK_AT;
	for (int n = 1; n < nCarried; ++n) {
		Step();
		ASSERT_EQ(Body().x, b.x - QUARTER_PUSH * n) << n;
		EXPECT_LT(Body().y, nGround) << n;
		EXPECT_TRUE(IsFlashing()) << n;
		EXPECT_TRUE(IsShown(Body())) << n;
	}
	Step();
	EXPECT_EQ(Body().x, b.x - QUARTER_PUSH * nCarried);
	EXPECT_EQ(Body().y, nGround);
	EXPECT_FALSE(IsFlashing());
	EXPECT_FALSE(IsShown(Body()));
	EXPECT_FALSE(IsHarmful());
}

// On its back it is harmless and can be struck; a blow rights it.
TEST_F(GrassBugTest, AQuakeThrowsItOutOfTheGrassOnItsBackWhereItLies60FramesAndThenWandersHarmless)
{
	BuildInGrass();
	Steps(20);
	StartJishin(30);
	Steps(4);  // the map's notice reaches it in the third frame; on its back from the fourth
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{GRASSBUG_SE_RUSTLE});
	EXPECT_EQ(Leaves(), 2u);
	EXPECT_TRUE(IsShown(Body()));
	EXPECT_TRUE(Body().flags & SPR_FLIPY);
	EXPECT_TRUE(IsHarmful());
	int n = 0;
	for (; n < 60 && IsHarmful(); ++n) Step();
	EXPECT_EQ(n, GRASSBUG_LEAP - 1);  // up and down, then on the ground
	const CMapSpritePrm b = Body();
	for (int i = 0; i < GRASSBUG_ON_BACK; ++i) {
		EXPECT_TRUE(Body().flags & SPR_FLIPY) << i;
		EXPECT_EQ(Body().x, b.x) << i;
		Step();
	}
	Step();
	EXPECT_FALSE(Body().flags & SPR_FLIPY);
	Steps(10);
	EXPECT_NE(Body().x + Body().y, b.x + b.y);  // wandering
	EXPECT_FALSE(IsHarmful());
	EndStage();

	BuildInGrass();
	Steps(20);
	StartJishin(30);
	Steps(4 + GRASSBUG_LEAP + 10);
	HitBody(Body(), HITGROUP_ATTACK, HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{GRASSBUG_SE_RUSTLE, SE_HIT}));
	EXPECT_FALSE(Body().flags & SPR_FLIPY);
	EXPECT_TRUE(IsFlashing());
}

// The bug keeps its record in a block of the pool, which its death gives back.
TEST_F(GrassBugTest, ItsPoolBlockGoesBackAtItsDeathAndAFullPoolMakesNoBug)
{
	BuildMons({});
	CProcess* pMons = Mons();
	uint32_t nUsed = 0, nFree = 0;
	pMons->cMcb.GetUsage(&nUsed, &nFree);
	const uint32_t nFreeBefore = nFree;
	{
		CContextScope scope(pMons);
		CGrassBug::Create(200, 120, "*DEAD");
	}
	Step();
	pMons->cMcb.GetUsage(&nUsed, &nFree);
	EXPECT_LT(nFree, nFreeBefore);
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	HitBody(Body(), HITGROUP_ATTACK, HITKIND_SWORD);
	EXPECT_EQ(Bodies(), 0u);
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
	pMons->cMcb.GetUsage(&nUsed, &nFree);
	EXPECT_EQ(nFree, nFreeBefore);

	const int32_t nTasksLeft = pMons->cTaskPool.GetLiveCount();  // with the drop's, if any
	FillPool(pMons);
	{
		CContextScope scope(pMons);
		CGrassBug::Create(200, 120, nullptr);
	}
	Step();
	EXPECT_EQ(Bodies(), 0u);
	EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasksLeft);
	GiveBack(pMons);
}

}  // namespace
