#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/game/enemies/water/swimmer.h"
#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/monstest.h"

namespace {

// What the first blow of a kind does to a water lurker thrown up by a
// quake, and how many such blows, each on a new quake, kill it (0: none).
struct WaterAttackCase {
	const char* pLine;
	uint32_t nKind;
	int32_t nSwordBit;  // an owned sword, or -1
	std::vector<int> firstSounds;
	int nHitsToKill;
};

// The lurker takes a point of anything, a boomerang too; the fish yields
// only to an arrow, at once.
const WaterAttackCase WATER_CASES[] = {
	{"@MONS WATERHISOMO 96 80 *DEAD", HITKIND_SWORD, -1, {SE_HIT}, 3},
	{"@MONS WATERHISOMO 96 80 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_KILL}, 1},
	{"@MONS WATERHISOMO 96 80 *DEAD", HITKIND_ARROW, -1, {SE_HIT}, 3},
	{"@MONS WATERHISOMO 96 80 *DEAD", HITKIND_BOOMERANG, -1, {SE_HIT}, 3},
	{"@MONS WATERHISOMO 96 80 *DEAD", HITKIND_EXPLOSION, -1, {SE_HIT}, 3},
	{"@MONS IRONFISH 96 80 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_CLINK}, 0},
	{"@MONS IRONFISH 96 80 *DEAD", HITKIND_BOOMERANG, -1, {SE_CLINK}, 0},
	{"@MONS IRONFISH 96 80 *DEAD", HITKIND_EXPLOSION | HITKIND_FIRE, -1, {SE_CLINK}, 0},
	{"@MONS IRONFISH 96 80 *DEAD", HITKIND_ARROW, -1, {SE_KILL}, 1},
};

constexpr int WATER_THROWN_FRAMES = 65;  // a quake's throw of the fish lasts 60
constexpr int WATER_UNDER_FRAMES = 200;  // and back under
constexpr int LURKER_X = 96, LURKER_Y = 80;
constexpr int LURKER_EMERGE_FRAMES = 61;
constexpr int LURKER_SINK_FRAMES = 31;
constexpr int LURKER_POPOUT_FRAMES = 121;
constexpr uint16_t LURKER_RISE_U[] = {224, 240, 224, 240};
constexpr uint16_t LURKER_RISE_V[] = {144, 144, 160, 160};
constexpr int FISH_LEAP_FRAMES = 60;
constexpr int FISH_FLIPPED_FRAMES = 121;

class WaterTest : public MonsTest {
protected:
	// A pond on the screen, cells 3 to 9, rows 2 to 7, on dry ground.
	template <class... L>
	void BuildPond(L... lines)
	{
		BuildMons({lines...}, [] { Fill(3, 2, 9, 7, CHIP_WATER); });
	}
	static bool IsShown() { return !(Body().flags & SPR_HIDE); }
	// Steps until the body shows; the frames stepped, -1 when it never did.
	int StepsUntilShown(int nMax)
	{
		for (int n = 1; n <= nMax; ++n) {
			Step();
			if (IsShown()) return n;
		}
		return -1;
	}
	// A quake of two frames: the map posts its notice, the hit resolution of
	// the next frame passes it on, and in the third the swimmers answer it.
	void Quake()
	{
		StartJishin(2);
		Steps(3);
	}
};

TEST_F(WaterTest, TheLurkerTakesPointsOfAnythingAndTheFishOnlyAnArrow)
{
	for (const WaterAttackCase& c : WATER_CASES) {
		SCOPED_TRACE(std::string(c.pLine) + " kind " + std::to_string(c.nKind));
		if (c.nSwordBit >= 0) gGAMEDATA.Item |= 1 << c.nSwordBit;
		BuildPond(c.pLine);
		int nHits = 0;
		for (; !IsDead() && nHits < 6; ++nHits) {
			Quake();
			Steps(1);
			for (int i = 0; i < WATER_THROWN_FRAMES && Body().oy != 0; ++i) Step();  // the fish comes down
			ASSERT_TRUE(IsShown());
			Hit(c.nKind);
			if (nHits == 0) {
				EXPECT_EQ(SoundsPlayed(), c.firstSounds);
			}
			Steps(WATER_UNDER_FRAMES);
		}
		EXPECT_EQ(IsDead(), c.nHitsToKill != 0);
		if (c.nHitsToKill) {
			EXPECT_EQ(nHits, c.nHitsToKill);
			EXPECT_EQ(Bodies(), 0u);
			EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
		}
		EndStage();
		gGAMEDATA.Item = 0;
		ScrSetWvar(0, 0);
	}
}

// Unseen and neutral it swims a pixel a frame; when it surfaces, frames 0
// to 3 show at 5, 10, 15 and 20, a beam leaves its corner at 30, and from
// 61 it sinks among the enemies, frames back at 5 to 20, under at 31.
TEST_F(WaterTest, TheLurkerSurfacesShootsOnceAndSinks)
{
	BuildPond("@MONS WATERHISOMO 96 80");
	EXPECT_FALSE(IsShown());
	EXPECT_FALSE(IsEnemy());
	ASSERT_GT(StepsUntilShown(3000), 0);
	const CMapSpritePrm b = Body();
	for (int n = 1; n < LURKER_EMERGE_FRAMES; ++n) {
		SCOPED_TRACE(n);
		const size_t nBeams = Beams().size();
		Step();
		ASSERT_FALSE(IsEnemy());
		EXPECT_EQ(Body().x, b.x);
		if (n % 5 == 0 && n <= 20) {
			EXPECT_EQ(Body().u, LURKER_RISE_U[n / 5 - 1]);
			EXPECT_EQ(Body().v, LURKER_RISE_V[n / 5 - 1]);
		}
		if (n == 30) {
			EXPECT_EQ(Beams().size(), nBeams + 1);
			EXPECT_EQ(Shots().back().x, b.x);
			EXPECT_EQ(Shots().back().y, b.y);
		} else {
			EXPECT_LE(Beams().size(), nBeams);
		}
	}
	Step();
	EXPECT_TRUE(IsEnemy());
	for (int n = 1; n < LURKER_SINK_FRAMES; ++n) {
		SCOPED_TRACE(n);
		Step();
		ASSERT_TRUE(IsShown());
		if (n % 5 == 0 && n <= 20) {
			EXPECT_EQ(Body().u, LURKER_RISE_U[3 - (n / 5 - 1)]);
		}
	}
	Step();
	EXPECT_FALSE(IsShown());
	EXPECT_FALSE(IsEnemy());
}

// A quake throws the swimming lurker up at once: 121 frames up without a
// shot, then a sink.
TEST_F(WaterTest, AQuakeThrowsTheLurkerUpWithoutAShot)
{
	BuildPond("@MONS WATERHISOMO 96 80");
	Quake();
	EXPECT_TRUE(IsShown());
	for (int n = 1; n < LURKER_POPOUT_FRAMES; ++n) {
		Step();
		ASSERT_TRUE(Beams().empty()) << n;
		ASSERT_FALSE(IsEnemy()) << n;
		ASSERT_TRUE(IsShown());
	}
	Step();
	EXPECT_TRUE(IsEnemy());  // sinking
	Steps(LURKER_SINK_FRAMES);
	EXPECT_FALSE(IsShown());
}

// Struck while it is up, it flashes among the enemies for 10 frames, then
// dives through the last 16 frames of a sink.
TEST_F(WaterTest, AStruckLurkerFlashesAndDives)
{
	BuildPond("@MONS WATERHISOMO 96 80");
	Quake();
	Steps(10);
	Hit(HITKIND_SWORD);
	EXPECT_TRUE(IsFlashing());
	EXPECT_TRUE(IsEnemy());
	Steps(10);
	EXPECT_TRUE(IsFlashing());
	Step();
	EXPECT_FALSE(IsFlashing());
	Steps(15);
	EXPECT_TRUE(IsShown());
	Step();
	EXPECT_FALSE(IsShown());
}

// Where its probes do not all lie on water it cannot move, only turn.
TEST_F(WaterTest, OffTheWaterASwimmerStays)
{
	BuildPond("@MONS WATERHISOMO 32 200", "@MONS IRONFISH 200 40");
	for (int i = 0; i < 500; ++i) Step();
	const CLayerRecords r = LayerOf(Mons(), MONS_BODY_LAYER);
	ASSERT_EQ(r.mapSprites.size(), 2u);
	EXPECT_EQ(r.mapSprites[0].x, 32);
	EXPECT_EQ(r.mapSprites[0].y, 200);
	EXPECT_EQ(r.mapSprites[1].x, 200);
	EXPECT_EQ(Shadow().x, 200);
	EXPECT_EQ(Shadow().y, 40);
}

// The water test of a box that reaches off the map finds no water, whatever
// the map's hit test last probed.
TEST_F(WaterTest, OffTheMapThereIsNoWater)
{
	BuildPond();
	Fill(95, 3, 99, 6, CHIP_WATER);
	EXPECT_TRUE(IsWaterAt(64, 48));
	EXPECT_TRUE(IsWaterAt(1560, 48));
	EXPECT_FALSE(IsWaterAt(1590, 48));
	EXPECT_TRUE(IsWaterAt(64, 48));
	EXPECT_FALSE(IsWaterAt(-4, 48));
}

// Under water only its shadow shows; it leaps sideways a pixel a frame over
// the water for 60 frames, its shadow under it, shoots at 30 and dives.
TEST_F(WaterTest, TheFishLeapsSidewaysOverTheWaterShootsAndDives)
{
	BuildPond("@MONS IRONFISH 112 64");
	EXPECT_FALSE(IsShown());
	EXPECT_EQ(Shadow().x, 112);
	ASSERT_GT(StepsUntilShown(5000), 0);
	EXPECT_TRUE(IsEnemy());
	const CMapSpritePrm b = Body();
	float v = 3.0f, h = 0;
	int nBeams = 0, nSide = 0, nMoves = 0;
	for (int n = 1; n < FISH_LEAP_FRAMES; ++n) {
		SCOPED_TRACE(n);
		v -= 0.1f;
		h += v;
		const size_t nBefore = Beams().size();
		const int x = Body().x;
		Step();
		if (n == 1) nSide = Body().u == 128 && Body().v == 224 ? 1 : -1;  // its frames right or left
		// A pixel a frame to its side, unless the water ends there.
		EXPECT_TRUE(Body().x == x + nSide || Body().x == x);
		nMoves += Body().x != x;
		EXPECT_EQ(Body().y, b.y);
		EXPECT_EQ(Body().oy, -(int)h);
		EXPECT_EQ(Shadow().x, Body().x);
		EXPECT_EQ(Shadow().y, b.y);
		if (Beams().size() > nBefore) {
			++nBeams;
			EXPECT_EQ(n, 30);
			EXPECT_EQ(Shots().back().y, (int)(b.y - h));
		}
	}
	EXPECT_GT(nMoves, 10);
	EXPECT_EQ(nBeams, 1);
	Step();
	EXPECT_FALSE(IsShown());
	EXPECT_FALSE(IsEnemy());
}

// Thrown up by a quake it rises and falls in place upside down, lies
// belly-up 120 frames among the enemies and goes under the right way up.
TEST_F(WaterTest, AQuakeThrowsTheFishUpsideDownOnItsBack)
{
	BuildPond("@MONS IRONFISH 96 80");
	Quake();
	EXPECT_TRUE(IsShown());
	EXPECT_TRUE(IsEnemy());
	const CMapSpritePrm b = Body();
	int nTop = 0;
	for (int n = 1; n < FISH_LEAP_FRAMES; ++n) {
		Step();
		ASSERT_TRUE(Body().flags & SPR_FLIPY) << n;
		ASSERT_EQ(Body().x, b.x);
		nTop = std::min(nTop, (int)Body().oy);
	}
	EXPECT_EQ(nTop, -43);  // 2.9 + 2.8 + ... + 0.1 up
	Step();  // down on the water
	for (int n = 1; n < FISH_FLIPPED_FRAMES; ++n) {
		Step();
		ASSERT_TRUE(IsShown()) << n;
		ASSERT_TRUE(Body().flags & SPR_FLIPY);
		ASSERT_EQ(Body().oy, 0);
		ASSERT_TRUE(IsEnemy());
	}
	Step();
	EXPECT_FALSE(IsShown());
	EXPECT_FALSE(Body().flags & SPR_FLIPY);
	EXPECT_FALSE(IsEnemy());
}

// Only an arrow that begins to touch it out of the water kills it: under
// water nothing reaches it, and an arrow held on it from before it showed
// does nothing.
TEST_F(WaterTest, OnlyANewArrowOutOfTheWaterKillsTheFish)
{
	BuildPond("@MONS IRONFISH 96 80 *DEAD");
	Hit(HITKIND_ARROW);
	EXPECT_TRUE(SoundsPlayed().empty());
	{
		const CMapSpritePrm b = Body();
		TestArea cArrow(b.x, b.y - 60, 16, 80, HITGROUP_ATTACK, HITKIND_ARROW);
		Quake();
		Steps(100);
	}
	Step();
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_TRUE(IsShown());
	Hit(HITKIND_ARROW);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	Steps(3);
	EXPECT_TRUE(IsDead());
}

}  // namespace
