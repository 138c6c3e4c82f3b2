#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/ground/slim.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr uint16_t SLIM_BIG_W = 24, SLIM_MID_W = 16, SLIM_MIN_W = 8;
constexpr int SLIM_KNOCK_FRAMES = 10;
constexpr int SLIM_SPLIT_FRAMES = 6;  // five of wobbling push, the split in the sixth

class SlimTest : public MonsTest {
protected:
	// The bodies of the slimes of a width, in the order they were made.
	static std::vector<CMapSpritePrm> BodiesOf(uint16_t w)
	{
		std::vector<CMapSpritePrm> bodies;
		for (const CMapSpritePrm& b : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (b.w == w) bodies.push_back(b);
		return bodies;
	}
	void Shield(uint32_t nKind) { HitBody(Body(), HITGROUP_SHIELD, nKind); }
};

TEST_F(SlimTest, TheBigSlimeBouncesAPixelEveryOtherFrameDiagonallyAndTurnsAtAWall)
{
	// A wall from row 9 (y 144): the slime's 23 x 15 box meets it at y 129.
	BuildMons({"@MONS SLIM 200 120"}, [] { Fill(0, 9, 39, 9, CHIP_WALL); });
	int x = Body().x, y = Body().y;
	int nMoves = 0;
	for (int i = 0; i < 40; ++i) {
		Step();
		const int dx = Body().x - x, dy = Body().y - y;
		if (dx || dy) {
			++nMoves;
			if (y < 128) {
				EXPECT_EQ(dx, 1) << i;  // down and right, its first step
				EXPECT_EQ(dy, 1) << i;
			} else {
				EXPECT_EQ(dx, -1) << i;  // turned 135 degrees: left
				EXPECT_EQ(dy, 0) << i;
			}
		}
		x = Body().x;
		y = Body().y;
		EXPECT_EQ(IsMonsInRect(x + 4.0f, y + 4.0f, 16, 8), true);
	}
	EXPECT_EQ(nMoves, 20);
	EXPECT_EQ(y, 128);
}

TEST_F(SlimTest, TheBigSlimeShowsANewFrameEvery41Frames)
{
	BuildMons({"@MONS SLIM 200 120"});
	uint16_t u = Body().u;
	std::vector<int> changes;
	for (int i = 0; i < 130; ++i) {
		Step();
		if (Body().u != u) changes.push_back(i);
		u = Body().u;
	}
	ASSERT_EQ(changes.size(), 3u);
	EXPECT_EQ(changes[1] - changes[0], 41);
	EXPECT_EQ(changes[2] - changes[1], 41);
}

// Killed, it is knocked back 10 frames, wobbles five more and leaves two
// middle slimes on its corner in the sixth.
TEST_F(SlimTest, AKilledBigSlimeIsKnockedBackThenWobblesThenSplitsIntoTwoMiddleSlimesOnItsCorner)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildMons({"@MONS SLIM 200 120"});
	Hit(HITKIND_SWORD);
	EXPECT_TRUE(IsFlashing());
	int x = Body().x;
	for (int i = 0; i < SLIM_KNOCK_FRAMES; ++i) {
		Step();
		EXPECT_LT(Body().x, x) << i;  // pushed away from the blow on its right
		EXPECT_TRUE(IsFlashing()) << i;
		x = Body().x;
	}
	Step();
	EXPECT_FALSE(IsFlashing());
	EXPECT_EQ(Body().x, x);
	for (int i = 1; i < SLIM_SPLIT_FRAMES; ++i) {
		Step();
		EXPECT_LT(Body().x, x) << i;
		x = Body().x;
	}
	const int y = Body().y;
	EXPECT_TRUE(SoundsPlayed().size() == 1);  // the blow's
	Step();
	EXPECT_TRUE(BodiesOf(SLIM_BIG_W).empty());
	const std::vector<CMapSpritePrm> mids = BodiesOf(SLIM_MID_W);
	ASSERT_EQ(mids.size(), 2u);
	for (const CMapSpritePrm& m : mids) {
		EXPECT_EQ(m.x, x);
		EXPECT_EQ(m.y, y);
	}
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
}

TEST_F(SlimTest, AHeavyBashBurstsABigSlimeIntoSixSmallOnesOverItsBodyAndAPlainPushOnlyKnocksItBack)
{
	BuildMons({"@MONS SLIM 200 120"});
	CMapSpritePrm b = Body();
	{
		TestArea cShield(b.x, b.y, 24, 16, HITGROUP_SHIELD, HITKIND_HARD | HITKIND_HEAVY);
		Step();
		b = Body();  // where the contact was
	}
	Step();
	const std::vector<CMapSpritePrm> smalls = BodiesOf(SLIM_MIN_W);
	ASSERT_EQ(smalls.size(), 6u);
	const int AT[6][2] = {{0, 0}, {8, 0}, {16, 0}, {0, 8}, {8, 8}, {16, 8}};
	for (int i = 0; i < 6; ++i) {
		EXPECT_EQ(smalls[i].x, b.x + AT[i][0]) << i;
		EXPECT_EQ(smalls[i].y, b.y + AT[i][1]) << i;
	}
	EndStage();

	BuildMons({"@MONS SLIM 200 120"});
	Shield(HITKIND_HARD);
	EXPECT_FALSE(IsFlashing());
	const int x = Body().x;
	Steps(SLIM_KNOCK_FRAMES);
	EXPECT_LT(Body().x, x - 10);
	EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(SlimTest, TheMiddleSlimeHopsFourPixelsEveryEightFrames)
{
	BuildMons({"@MONS SLIM 200 120 MID"});
	int x = Body().x, y = Body().y;
	std::vector<int> hops;
	for (int i = 0; i < 96; ++i) {
		Step();
		const int d = std::abs(Body().x - x) + std::abs(Body().y - y);
		if (d) {
			EXPECT_EQ(d, 4) << i;
			hops.push_back(i);
		}
		x = Body().x;
		y = Body().y;
	}
	ASSERT_EQ(hops.size(), 12u);
	for (size_t i = 1; i < hops.size(); ++i) EXPECT_EQ(hops[i] - hops[i - 1], 8);
}

TEST_F(SlimTest, ASlainMiddleSlimeSplitsIntoFourSmallOnesInASquare)
{
	BuildMons({"@MONS SLIM 200 120 MID"});
	Hit(HITKIND_SWORD);
	Steps(SLIM_KNOCK_FRAMES + 1);
	Hit(HITKIND_SWORD);
	Steps(SLIM_KNOCK_FRAMES + SLIM_SPLIT_FRAMES);
	ASSERT_EQ(BodiesOf(SLIM_MID_W).size(), 1u);
	const CMapSpritePrm m = Body();
	Step();
	const std::vector<CMapSpritePrm> smalls = BodiesOf(SLIM_MIN_W);
	ASSERT_EQ(smalls.size(), 4u);
	const int AT[4][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
	for (int i = 0; i < 4; ++i) {
		EXPECT_EQ(smalls[i].x, m.x + AT[i][0]) << i;
		EXPECT_EQ(smalls[i].y, m.y + AT[i][1]) << i;
	}
}

// The hero at (40, 40) lies up and to the left.
TEST_F(SlimTest, TheSmallSlimeCreepsAPixelEveryFourFramesAndTurnsTowardTheHeroEvery64)
{
	BuildMons({"@MONS SLIM 200 120 MIN"});
	int x = Body().x, y = Body().y;
	int nMoves = 0, nToward = 0;
	for (int i = 0; i < 640; ++i) {
		Step();
		const int dx = Body().x - x, dy = Body().y - y;
		if (dx || dy) {
			EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << i;
			++nMoves;
			nToward += dx < 0 || dy < 0;
		}
		x = Body().x;
		y = Body().y;
	}
	EXPECT_EQ(nMoves, 160);
	EXPECT_GE(nToward, 160 - 16);  // but for the first 64 frames, down
}

TEST_F(SlimTest, TaggedObjectsStopTheBigAndTheSmallSlimeButNotTheMiddleOne)
{
	for (const char* pLine : {"@MONS SLIM 200 120", "@MONS SLIM 200 120 MIN", "@MONS SLIM 200 120 MID"}) {
		SCOPED_TRACE(pLine);
		BuildMons({pLine});
		const CMapSpritePrm b = Body();
		const bool bStops = b.w != SLIM_MID_W;
		// A block right below the slime, which first moves down: its box is a
		// pixel shorter than its body, so it comes a pixel lower before it stops.
		TestArea cBlock((float)b.x - 8, (float)(b.y + b.h), 48, 16, HITGROUP_TAGGED, 0, 2);
		Steps(16);
		EXPECT_EQ(Body().y <= b.y + 1, bStops);
		EndStage();
	}
}

TEST_F(SlimTest, TheTrapDropsASlimeWhereTheHeroStepsAndLeavesAMiddleSlimeThere)
{
	BuildMons({"@MONS SLIM 200 120 HISOMO"});
	EXPECT_EQ(Bodies(), 0u);
	{
		TestArea cSword(196, 116, 16, 16, HITGROUP_ATTACK, HITKIND_SWORD);
		Steps(2);
	}
	EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
	{
		TestArea cHero(200, 120, 8, 8, HITGROUP_PLAYER, 0);
		Steps(2);
	}
	const std::vector<CMapSpritePrm> shadows = LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites;
	ASSERT_EQ(shadows.size(), 1u);
	EXPECT_EQ(shadows[0].x, 196);
	EXPECT_EQ(shadows[0].y, 124);
	int n = 0;
	for (; n < 200 && BodiesOf(SLIM_MID_W).empty(); ++n) Step();
	ASSERT_EQ(BodiesOf(SLIM_MID_W).size(), 1u);
	EXPECT_EQ(Body().x, 196);
	EXPECT_EQ(Body().y, 116);
	Steps(200);
	EXPECT_EQ(BodiesOf(SLIM_MID_W).size(), 1u);  // the trap is gone
}

}  // namespace
