#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "scene/game/enemies/ground/yadokari.h"
#include "scene/game/map/hitarea.h"
#include "scene/soundslot.h"
#include "system/processsize.h"
#include "tests/fixtures/monstest.h"

namespace {

// What the first blow of a kind does to a shelled enemy, and how many such
// blows, each after the answer to the one before, kill it (0: none). The
// label "*DEAD" tells the death.
struct ShelledAttackCase {
	const char* pLine;
	uint32_t nKind;
	std::vector<int> firstSounds;
	int nHitsToKill;
};

// The snail and the crab yield only to explosions: the crab's shell takes
// three, the bare crab three more.
const ShelledAttackCase SHELLED_CASES[] = {
	{"@MONS MAIMAI 200 120 *DEAD", HITKIND_SWORD, {SE_CLINK}, 0},
	{"@MONS MAIMAI 200 120 *DEAD", HITKIND_ARROW, {SE_CLINK}, 0},
	{"@MONS MAIMAI 200 120 *DEAD", HITKIND_BOOMERANG, {SE_CLINK}, 0},
	{"@MONS MAIMAI 200 120 *DEAD", HITKIND_FIRE, {SE_CLINK}, 0},
	{"@MONS MAIMAI 200 120 *DEAD", HITKIND_EXPLOSION, {SE_KILL}, 1},
	{"@MONS YADOKARI 200 120 *DEAD", HITKIND_SWORD, {SE_CLINK}, 0},
	{"@MONS YADOKARI 200 120 *DEAD", HITKIND_ARROW, {SE_CLINK}, 0},
	{"@MONS YADOKARI 200 120 *DEAD", HITKIND_BOOMERANG, {SE_CLINK}, 0},
	{"@MONS YADOKARI 200 120 *DEAD", HITKIND_FIRE, {SE_CLINK}, 0},
	{"@MONS YADOKARI 200 120 *DEAD", HITKIND_EXPLOSION, {SE_HIT}, 6},
};

// Longer than any answer: 121 frames in the shell, a daze of 61.
constexpr int SHELLED_ANSWER_FRAMES = 130;

constexpr int SNAIL_X = 100, SNAIL_Y = 80;  // on the screen round the hero at (40, 40)
constexpr uint16_t SNAIL_LEFT_U[] = {192, 208};
constexpr uint16_t SNAIL_RIGHT_U[] = {224, 240};
constexpr uint16_t SNAIL_SHELL_U = 192, SNAIL_SHELL_V = 192;
constexpr int SNAIL_STEP_PERIOD = 8;
constexpr int SNAIL_SPIT_FRAME = 50;
constexpr int SNAIL_SHELL_FRAMES = 121;

constexpr uint16_t CRAB_SHELL_U = 96;
constexpr int CRAB_SHELL_FRAMES = 121;
constexpr int CRAB_DAZE_FRAMES = 61;

// Frames a snail waits for its first step, at most.
constexpr int SNAIL_FIRST_STEP_WAIT = 200;

class ShelledTest : public MonsTest {
protected:
	// The crab's shell: the layer's sprite showing its cell.
	static std::vector<CMapSpritePrm> Shell() { return Showing(CRAB_SHELL_U, 176); }
	static bool IsHidden() { return (Body().flags & SPR_HIDE) != 0; }
	// A blow of the kind held on the body for the frames, then the answer's frame.
	void HitFor(uint32_t nKind, int nFrames)
	{
		const CMapSpritePrm b = Body();
		{
			TestArea cAttack(b.x - 4, b.y - 4, 40, 40, HITGROUP_ATTACK, nKind);
			Steps(nFrames);
		}
		Step();
	}
};

TEST_F(ShelledTest, OnlyExplosionsGetThroughTheShells)
{
	for (const ShelledAttackCase& c : SHELLED_CASES) {
		SCOPED_TRACE(std::string(c.pLine) + " kind " + std::to_string(c.nKind));
		BuildMons({c.pLine});
		Hit(c.nKind);
		EXPECT_EQ(SoundsPlayed(), c.firstSounds);
		Steps(3);  // the label runs after the death
		int nHits = 1;
		for (; !IsDead() && nHits < 8; ++nHits) {
			Steps(SHELLED_ANSWER_FRAMES);
			Hit(c.nKind);
			Steps(3);
		}
		EXPECT_EQ(IsDead(), c.nHitsToKill != 0);
		if (c.nHitsToKill) {
			EXPECT_EQ(nHits, c.nHitsToKill);
			EXPECT_FALSE(IsEnemy());
		}
		EndStage();
		ScrSetWvar(0, 0);
	}
}

// Facing left it shows its left frames and steps a pixel every 8 frames; a
// wall turns it back to the right.
TEST_F(ShelledTest, TheSnailCrawlsAPixelEveryEightFramesAndTurnsBackAtAWall)
{
	BuildMons({"@MONS MAIMAI 100 80"}, [] { Fill(0, 0, 5, 10, CHIP_WALL); });
	ASSERT_LT(StillFor(SNAIL_FIRST_STEP_WAIT), SNAIL_FIRST_STEP_WAIT);
	ASSERT_EQ(Body().x, SNAIL_X - 1);
	// Its box meets the wall's last column, 95, at 95: it stays and turns.
	int nPrev = SNAIL_X - 1;
	for (int x : {98, 97, 96, 96, 97}) {
		for (int i = 1; i < SNAIL_STEP_PERIOD; ++i) {
			Step();
			ASSERT_EQ(Body().x, nPrev);
		}
		Step();
		EXPECT_EQ(Body().x, x);
		EXPECT_EQ(Body().y, SNAIL_Y);
		// The frame shows the facing before the step.
		const uint16_t* pFrames = x == 97 && nPrev == 96 ? SNAIL_RIGHT_U : SNAIL_LEFT_U;
		EXPECT_TRUE(Body().u == pFrames[0] || Body().u == pFrames[1]) << x;
		nPrev = x;
	}
}

// A spit begins on a step at a multiple of 64 of its counter, one time in
// two: the snail stands, and 50 frames after its last step its stone leaves
// its corner toward the hero, 1.5 pixels a frame.
TEST_F(ShelledTest, TheSnailStopsNowAndThenAndSpitsAStoneAtTheHero)
{
	BuildMons({"@MONS MAIMAI 100 80"});
	int nStill = 0;
	CMapSpritePrm b = Body();
	for (int i = 0; i < 2000 && Stones().empty(); ++i) {
		Step();
		nStill = Body().x == b.x ? nStill + 1 : 0;
		b = Body();
	}
	ASSERT_EQ(Stones().size(), 1u);
	EXPECT_EQ(nStill, SNAIL_SPIT_FRAME);
	const CMapSpritePrm s = Stones()[0];
	EXPECT_EQ(s.x, b.x);
	EXPECT_EQ(s.y, b.y);
	Step();
	const CMapSpritePrm t = Stones()[0];
	EXPECT_LT(t.x, s.x);  // toward the hero at (40, 40)
	EXPECT_LT(t.y, s.y);
}

TEST_F(ShelledTest, TheSnailSpitsNothingOffTheScreen)
{
	BuildMons({"@MONS MAIMAI 300 80"});
	for (int i = 0; i < 1000; ++i) {
		Step();
		ASSERT_TRUE(Stones().empty());
	}
}

TEST_F(ShelledTest, AnyOtherBlowPullsTheSnailIntoItsShellFor120FramesAmongTheNeutralOnes)
{
	BuildMons({"@MONS MAIMAI 100 80"});
	EXPECT_TRUE(IsEnemy());
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Body().u, SNAIL_SHELL_U);
	EXPECT_EQ(Body().v, SNAIL_SHELL_V);
	EXPECT_FALSE(IsEnemy());
	const CMapSpritePrm b = Body();
	for (int n = 1; n < SNAIL_SHELL_FRAMES; ++n) {
		Step();
		ASSERT_FALSE(IsEnemy()) << n;
		ASSERT_EQ(Body().x, b.x);
		ASSERT_EQ(Body().u, SNAIL_SHELL_U);
	}
	Step();
	EXPECT_TRUE(IsEnemy());
	EXPECT_EQ(Body().v, 176);  // crawling again
}

// An explosion kills it while it crawls, spits or hides, with its drop and
// flesh; a blow of the shell clinks again without lengthening its stay.
TEST_F(ShelledTest, AnExplosionKillsTheSnailInEveryState)
{
	BuildMons({"@MONS MAIMAI 100 80 *DEAD"});
	Hit(HITKIND_SWORD);
	Steps(30);
	Hit(HITKIND_ARROW);
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_CLINK, SE_CLINK}));
	Steps(60);
	Hit(HITKIND_EXPLOSION);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_TRUE(Showing(SNAIL_SHELL_U, SNAIL_SHELL_V).empty());
	EXPECT_EQ(LayerOf(Effect(), 8).mapSprites.size(), 4u);  // the flesh
	Steps(3);
	EXPECT_TRUE(IsDead());

	// While it spits, this frame's contact counts, not only a new one.
	ScrSetWvar(0, 0);
	EndStage();
	BuildMons({"@MONS MAIMAI 100 80 *DEAD"});
	CMapSpritePrm b = Body();
	int nStill = 0;
	for (int i = 0; i < 2000 && nStill < 10; ++i) {
		Step();
		nStill = Body().x == b.x ? nStill + 1 : 0;
		b = Body();
	}
	ASSERT_EQ(nStill, 10);  // in a spit
	HitFor(HITKIND_EXPLOSION, 1);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
}

// A tagged object lying on a hidden snail crushes it; a crawling one only
// turns back from it.
TEST_F(ShelledTest, ATaggedObjectKillsTheHiddenSnailAndTurnsTheCrawlingOneBack)
{
	BuildMons({"@MONS MAIMAI 100 80 *DEAD"});
	{
		TestArea cBlock(80, 80, 16, 16, HITGROUP_TAGGED, 0, 2);
		ASSERT_LT(StillFor(SNAIL_FIRST_STEP_WAIT), SNAIL_FIRST_STEP_WAIT);
		EXPECT_EQ(Body().x, 99);
		for (int i = 0; i <= 4 * SNAIL_STEP_PERIOD; ++i) Step();
		EXPECT_GE(Body().x, 96);  // it touched the block at 95 and turned
		EXPECT_TRUE(Body().u == SNAIL_RIGHT_U[0] || Body().u == SNAIL_RIGHT_U[1]);
		EXPECT_FALSE(IsDead());
	}
	Hit(HITKIND_SWORD);
	SoundsPlayed();
	const CMapSpritePrm b = Body();
	{
		TestArea cBlock(b.x + 8, b.y, 16, 16, HITGROUP_TAGGED, 0, 2);
		Step();
		Step();
	}
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	Steps(3);
	EXPECT_TRUE(IsDead());
}

// An ordinary blow hides the crab under its shell, which stands still for 120
// frames; explosions then do nothing.
TEST_F(ShelledTest, OrdinaryBlowsHideTheCrabUnderItsStillShell)
{
	BuildMons({"@MONS YADOKARI 96 64"});
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CLINK});
	EXPECT_TRUE(IsHidden());
	EXPECT_FALSE(IsEnemy());
	ASSERT_EQ(Shell().size(), 1u);
	const CMapSpritePrm s = Shell()[0];
	const CMapSpritePrm b = Body();
	for (int n = 2; n < CRAB_SHELL_FRAMES; ++n) {
		Step();
		ASSERT_EQ(Shell()[0].y, s.y) << n;
		ASSERT_EQ(Body().x, b.x);
	}
	Hit(HITKIND_EXPLOSION);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(IsHidden());
	EXPECT_TRUE(IsEnemy());
}

// Three frames of one bomb's blast take the shell's three points: 10, 10,
// then 11 and the daze. The shell leaves at the first point, bounces where
// it was, lies blinking from its 60th frame on the ground and is gone in its
// 121st; the bare crab, its frame turning every frame for 61 frames, then
// runs down and aside two pixels every other frame.
TEST_F(ShelledTest, OneBlastOfThreeFramesBreaksTheCrabsShell)
{
	BuildMons({"@MONS YADOKARI 96 64 *DEAD"});
	HitFor(HITKIND_EXPLOSION, 3);
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_HIT, SE_HIT, SE_KILL}));
	ASSERT_EQ(Shell().size(), 1u);
	EXPECT_LT(Shell()[0].y, Body().y);  // jumping off
	const CMapSpritePrm b = Body();
	uint16_t u = Body().u;
	int nTurns = 0;
	for (int n = 0; n < CRAB_DAZE_FRAMES - 3; ++n) {
		Step();
		nTurns += Body().u != u;
		u = Body().u;
		ASSERT_EQ(Body().x, b.x);
	}
	EXPECT_EQ(nTurns, CRAB_DAZE_FRAMES - 3);
	Steps(4);
	int x = Body().x, y = Body().y;
	Steps(2);
	EXPECT_EQ(Body().y - y, 2);
	EXPECT_EQ(std::abs(Body().x - x), 2);
	// The shell lands and lies still, then blinks and goes.
	for (int i = 0; i < 300 && !Shell().empty() && !(Shell()[0].flags & SPR_HIDE); ++i) Step();
	ASSERT_FALSE(Shell().empty());
	EXPECT_EQ(Shell()[0].y, b.y);
	Step();
	EXPECT_FALSE(Shell()[0].flags & SPR_HIDE);
	for (int i = 0; i < 100 && !Shell().empty(); ++i) Step();
	EXPECT_TRUE(Shell().empty());
	EXPECT_FALSE(IsDead());
}

// Bare, any attack hurts it: a flash and 10 frames thrown by the whole
// push-back; its third point lost, it dies with its flesh and no drop.
TEST_F(ShelledTest, TheBareCrabIsHurtByAnyAttackAndDiesWithoutADrop)
{
	BuildMons({"@MONS YADOKARI 96 64 *DEAD"});
	HitFor(HITKIND_EXPLOSION, 3);
	Steps(CRAB_DAZE_FRAMES + 2);
	SoundsPlayed();
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	EXPECT_TRUE(IsFlashing());
	Steps(11);
	EXPECT_FALSE(IsFlashing());
	Hit(HITKIND_SWORD);
	Steps(12);
	Hit(HITKIND_ARROW);
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_HIT, SE_KILL}));
	Steps(3);
	EXPECT_TRUE(IsDead());
	EXPECT_EQ(LayerOf(Effect(), 8).mapSprites.size(), 4u);  // the flesh
	EXPECT_TRUE(LayerOf(Mons(), 7).mapSprites.empty());     // no item
}

// The bare crab's turn at a wall, the step before and the step after: a
// cycle of seven. A step of (-1, 0) turns to (-1, 1), but the bare crab
// starts at (+-1, 1) and never meets it.
struct CrabTurn {
	int nFromX, nFromY, nToX, nToY;
};
constexpr CrabTurn CRAB_BARE_TURNS[] = {
	{-1, -1, -1, 1},
	{-1, 1, 1, 0},
	{1, 0, 1, 1},
	{1, 1, 0, 1},
	{0, 1, 1, -1},
	{1, -1, 0, -1},
	{0, -1, -1, -1},
};

// In a walled room the bare crab moves by twice its step every other frame;
// a move a wall stops turns it by the table, so that k moves stopped in a
// row between two steps have turned the first step k times into the second.
// Running round the room it takes every turn of the cycle.
TEST_F(ShelledTest, TheBareCrabTurnsAtWallsByItsTable)
{
	BuildMons({"@MONS YADOKARI 96 80"}, [] {
		Fill(4, 3, 14, 10, CHIP_WALL);
		Fill(5, 4, 13, 9, CHIP_FLOOR);  // 80 to 223 across, 64 to 159 down
	});
	HitFor(HITKIND_EXPLOSION, 3);
	Steps(CRAB_DAZE_FRAMES);
	const auto Turn = [](int* pX, int* pY) {
		const CrabTurn* p = std::find_if(std::begin(CRAB_BARE_TURNS), std::end(CRAB_BARE_TURNS),
			[&](const CrabTurn& t) { return t.nFromX == *pX && t.nFromY == *pY; });
		EXPECT_NE(p, std::end(CRAB_BARE_TURNS)) << *pX << ", " << *pY;
		if (p == std::end(CRAB_BARE_TURNS)) return -1;
		*pX = p->nToX;
		*pY = p->nToY;
		return (int)(p - CRAB_BARE_TURNS);
	};
	std::vector<int> uses(std::size(CRAB_BARE_TURNS));
	int nStepX = 0, nStepY = 0, nLastMove = -1;
	CMapSpritePrm b = Body();
	for (int nFrame = 0; nFrame < 3000; ++nFrame) {
		Step();
		const int dx = Body().x - b.x, dy = Body().y - b.y;
		b = Body();
		if (dx == 0 && dy == 0) continue;
		ASSERT_EQ(dx % 2 + dy % 2, 0) << nFrame;  // twice the step
		if (nLastMove >= 0) {
			const int nGap = nFrame - nLastMove;
			ASSERT_EQ(nGap % 2, 0) << nFrame;  // moves fall every other frame
			for (int k = 0; k < nGap / 2 - 1; ++k) {
				const int n = Turn(&nStepX, &nStepY);
				ASSERT_GE(n, 0) << nFrame;
				++uses[n];
			}
			ASSERT_EQ(dx, 2 * nStepX) << nFrame;
			ASSERT_EQ(dy, 2 * nStepY) << nFrame;
		}
		nStepX = dx / 2;
		nStepY = dy / 2;
		nLastMove = nFrame;
	}
	for (size_t n = 0; n < uses.size(); ++n) EXPECT_GT(uses[n], 0) << n;
}

// Walking in its shell or bare, its picture stays out of the walls round it.
TEST_F(ShelledTest, TheCrabsPictureNeverEntersAWall)
{
	for (bool bBare : {false, true}) {
		SCOPED_TRACE(bBare);
		BuildMons({"@MONS YADOKARI 96 80"}, [] {
			Fill(4, 3, 14, 10, CHIP_WALL);
			Fill(5, 4, 13, 9, CHIP_FLOOR);  // 80 to 223 across, 64 to 159 down
		});
		if (bBare) {
			HitFor(HITKIND_EXPLOSION, 3);
			Steps(CRAB_DAZE_FRAMES);
		}
		for (int nFrame = 0; nFrame < 3000; ++nFrame) {
			Step();
			const CMapSpritePrm b = Body();
			ASSERT_GE(b.x, 80) << nFrame;
			ASSERT_LE(b.x + 32, 224) << nFrame;
			ASSERT_GE(b.y, 64) << nFrame;
			ASSERT_LE(b.y + 32, 160) << nFrame;
		}
		EndStage();
	}
}

// The crab and its shell are made together or not at all: with room for the
// crab's body but not the shell's, or for the crab's task but not the
// shell's, neither is left.
TEST_F(ShelledTest, WhenAPoolIsFullTheCrabGoesWithItsShell)
{
	BuildMons({});
	CProcess* pMons = Mons();
	const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
	const int nFree = pMons->cSpriteMgr.GetFreeCount();
	for (bool bTasksFull : {false, true}) {
		SCOPED_TRACE(bTasksFull);
		std::vector<CMapSprite*> sprites;
		std::vector<TCB*> tasks;
		{
			CContextScope scope(pMons);
			while (!bTasksFull && pMons->cSpriteMgr.GetFreeCount() > 1)
				sprites.push_back(pMons->cSpriteMgr.Create<CMapSprite>());
			while (bTasksFull && pMons->cTaskPool.GetLiveCount() < P_MONS_SIZE.nTcbCount - 1)
				tasks.push_back(CreateTask([](TCB*) {}, MONS_TASK_LEVEL));
			CYadokari::Create(96, 64, "*DEAD");
		}
		{
			CContextScope scope(pMons);
			for (CMapSprite* p : sprites) pMons->cSpriteMgr.Release(p);
			for (TCB* p : tasks) p->pPool->KillTask(p);
		}
		Step();
		EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
		EXPECT_EQ(pMons->cSpriteMgr.GetFreeCount(), nFree);
		EXPECT_FALSE(IsEnemy());
		EXPECT_EQ(Bodies(), 0u);
	}
}

// Beams at the counts 16, 32 and 0 of its walk, three in 41 frames, near the
// screen only.
TEST_F(ShelledTest, TheCrabSpraysSlowBeamsOnlyNearTheScreen)
{
	BuildMons({"@MONS YADOKARI 96 64"});
	size_t nBeams = 0;
	for (int i = 0; i < 41 * 4; ++i) {
		const size_t nBefore = Beams().size();
		Step();
		nBeams += Beams().size() > nBefore ? Beams().size() - nBefore : 0;
	}
	EXPECT_GE(nBeams, 11u);
	EXPECT_LE(nBeams, 12u);
	EndStage();
	BuildMons({"@MONS YADOKARI 600 56"});
	for (int i = 0; i < 200; ++i) {
		Step();
		ASSERT_TRUE(Beams().empty());
	}
}

}  // namespace
