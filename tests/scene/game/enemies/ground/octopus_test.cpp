#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// The octopus and the chaser: two points of damage kill the one, the other
// takes no notice of anything.
const MonsAttackCase OCTOPUS_CASES[] = {
	{"@MONS OCTOPUS 200 120 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, true, 2},
	{"@MONS OCTOPUS 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD2, {SE_KILL}, false, 1},
	{"@MONS OCTOPUS 200 120 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, true, 2},
	{"@MONS OCTOPUS 200 120 *DEAD", HITKIND_FIRE, -1, {SE_HIT}, true, 2},
	{"@MONS OCTOPUS 200 120 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 2},
	{"@MONS OCTOPUS 200 120 *DEAD", HITKIND_BOOMERANG, -1, {SE_KILL}, false, 0},
	{"@MONS BLACKMAN 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {}, false, 0},
	{"@MONS BLACKMAN 200 120 *DEAD", HITKIND_ARROW, -1, {}, false, 0},
	{"@MONS BLACKMAN 200 120 *DEAD", HITKIND_EXPLOSION | HITKIND_FIRE, -1, {}, false, 0},
	{"@MONS BLACKMAN 200 120 *DEAD", HITKIND_BOOMERANG, -1, {}, false, 0},
};

// Longer than any answer: a stun of 151 frames, a knock-back of 6.
constexpr int OCTOPUS_WAIT_STUN = 160;
constexpr int OCTOPUS_WAIT_HURT = 20;

constexpr int OCTOPUS_STUN_STEPS = 151;
constexpr int OCTOPUS_SPIT_FRAME = 30;

class OctopusAttackTest : public MonsTest {};

TEST_F(OctopusAttackTest, TheOctopusDiesOfTwoPointsAndTheChaserOfNothing)
{
	for (const MonsAttackCase& c : OCTOPUS_CASES) ExpectAttackCase(c, OCTOPUS_WAIT_STUN, OCTOPUS_WAIT_HURT);
}

class OctopusTest : public MonsTest {
protected:
	void Build(const char* pLine = "@MONS OCTOPUS 100 80") { BuildMons({pLine}); }
	void Shield(uint32_t nKind)
	{
		const CMapSpritePrm b = Body();
		{
			TestArea cShield(b.x - 4, b.y + 4, 10, 8, HITGROUP_SHIELD, nKind);
			Step();
		}
		Step();
	}
	// The direction its frame shows: rows of two frames, down, up, left, right.
	static int Facing()
	{
		const CMapSpritePrm b = Body();
		return (b.u >= 128 ? 2 : 0) + (b.v == 160 ? 1 : 0);
	}
};

// The boomerang's stun holds it still 151 frames; a second boomerang
// clinks it without lengthening the stun, and a sword still hurts.
TEST_F(OctopusTest, ABoomerangStunsItAndASecondOneDoesNotLengthenTheStun)
{
	Build();
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(StillFor(60), 60);
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(StillFor(200), OCTOPUS_STUN_STEPS - 62);
	EndStage();

	Build();
	Hit(HITKIND_BOOMERANG);
	Steps(30);
	SoundsPlayed();
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	EXPECT_TRUE(IsFlashing());
}

// A plain shield push throws it back for 5 frames by half the push-back,
// silently and unhurt; a dashing shield takes a point each time.
TEST_F(OctopusTest, TheShieldPushesItBackAndADashingShieldHurtsIt)
{
	Build();
	Shield(HITKIND_HARD);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(IsFlashing());
	// Pushed right, away from the shield on its left, on 5 frames, its frame
	// turning once, on the count of 8; then back at its roaming.
	int x = Body().x;
	uint16_t u = Body().u;
	int nTurns = 0;
	for (int i = 0; i < 5; ++i) {
		Step();
		EXPECT_GE(Body().x - x, 3) << i;
		x = Body().x;
		nTurns += Body().u != u;
		u = Body().u;
	}
	EXPECT_EQ(nTurns, 1);
	Step();
	EXPECT_EQ(Body().x, x);
	EXPECT_EQ(Bodies(), 1u);
	Shield(HITKIND_HARD | HITKIND_HEAVY);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	EXPECT_TRUE(IsFlashing());
	Steps(6);
	Shield(HITKIND_HARD | HITKIND_HEAVY);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	EXPECT_EQ(Bodies(), 0u);
}

// On the screen it stands now and then and spits in the 30th frame of its
// stand, from its corner, straight ahead at 1.5 pixels a frame.
TEST_F(OctopusTest, ItSpitsAStoneStraightAheadFromItsCorner)
{
	Build();
	int nStill = 0;
	for (int i = 0; i < 3000 && Stones().empty(); ++i) {
		const CMapSpritePrm b = Body();
		Step();
		nStill = Body().x == b.x && Body().y == b.y ? nStill + 1 : 0;
	}
	ASSERT_EQ(Stones().size(), 1u);
	EXPECT_EQ(nStill, OCTOPUS_SPIT_FRAME);
	const CMapSpritePrm s = Stones()[0];
	EXPECT_EQ(s.x, Body().x);
	EXPECT_EQ(s.y, Body().y);
	const int nDir = Facing();
	Steps(2);
	const CMapSpritePrm t = Stones()[0];
	const int dx[] = {0, 0, -3, 3}, dy[] = {3, -3, 0, 0};
	EXPECT_EQ(t.x - s.x, dx[nDir]);
	EXPECT_EQ(t.y - s.y, dy[nDir]);
}

TEST_F(OctopusTest, ItSpitsNothingOffTheScreen)
{
	Build("@MONS OCTOPUS 400 300");
	for (int i = 0; i < 1500; ++i) {
		Step();
		ASSERT_TRUE(Stones().empty()) << i;
	}
}

// In a pen of walls it roams a pixel a frame in straight runs and never
// enters a wall; stands are the spits.
TEST_F(OctopusTest, ItRoamsAPixelAFrameInsideItsWalls)
{
	BuildMons({"@MONS OCTOPUS 100 80"}, [] {
		Fill(4, 3, 10, 3, CHIP_WALL);
		Fill(4, 8, 10, 8, CHIP_WALL);
		Fill(4, 3, 4, 8, CHIP_WALL);
		Fill(10, 3, 10, 8, CHIP_WALL);
	});
	int nMoves = 0;
	for (int i = 0; i < 1000; ++i) {
		const CMapSpritePrm b = Body();
		Step();
		const int nStep = std::abs(Body().x - b.x) + std::abs(Body().y - b.y);
		ASSERT_LE(nStep, 1);
		nMoves += nStep;
		ASSERT_GE(Body().x, 80);
		ASSERT_LE(Body().x + 15, 160);
		ASSERT_GE(Body().y, 64);
		ASSERT_LE(Body().y + 15, 128);
	}
	EXPECT_GT(nMoves, 250);
}

}  // namespace
