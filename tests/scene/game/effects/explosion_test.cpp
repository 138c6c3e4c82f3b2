/*
 * Tests the explosion by what it does to others: which bodies it hits and for how long, the
 * pictures it runs through, and which map cells it breaks. The fixture makes the cracked chip
 * breakable, and each test sets up its cells or probes around one blast, advances the kernel and
 * reads the sprites, hit bits or chips. The map is changed by the creating call itself, so the
 * cells and stones can be checked before any frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/effecttest.h"

namespace {

// The debris is drawn on another layer than the blast, which is on 0, so the two can be counted
// apart.
constexpr int STONE_LAYER = 8;

class ExplosionTest : public EffectTest {
protected:
	void SetUp() override
	{
		EffectTest::SetUp();
		HanteiData.SetAttr(CHIP_CRACKED, MAPCHR_ATR_BREAK);
	}
	void Explode(int x, int y)
	{
		InProcess([&] { CExplosion::Create(x, y); });
	}
};

// Probes of 8 x 8 pixels are put just inside and just outside the edges. One at 67 touches the
// area's last pixel, one at 68 misses it, and one at 37 covers 37 to 44 and so touches its first.
TEST_F(ExplosionTest, ItHurtsEnemiesAndTheHeroInItsMiddle24PixelsFor64Frames)
{
	Explode(40, 40);
	EXPECT_EQ(std::vector<int>{SE_CRASH}, SoundsPlayed());
	// Its area is 44 .. 67 on both axes.
	const struct {
		int32_t nGroup;
		float x, y;
		uint32_t nBit;  // the hit bit it gets, 0 for none
	} probes[] = {
		{HITGROUP_MONS, 60, 60, HitFrom(HITGROUP_ATTACK)},
		{HITGROUP_MONS, 67, 67, HitFrom(HITGROUP_ATTACK)},
		{HITGROUP_MONS, 68, 44, 0},
		{HITGROUP_MONS, 36, 36, 0},  // 36 .. 43
		{HITGROUP_PLAYER, 60, 37, HitFrom(HITGROUP_MONS_ATTACK)},
		{HITGROUP_PLAYER, 44, 68, 0},
	};
	std::vector<Probe*> areas;
	for (const auto& p : probes) areas.push_back(new Probe(p.nGroup, p.x, p.y, 8, 8));
	for (int nFrame : {1, 63, 64}) {
		// Turns the frame numbers 1, 63 and 64 into steps of 1, 62 and 1.
		Frames(nFrame == 1 ? 1 : nFrame == 63 ? 62 : 1);
		for (size_t i = 0; i < areas.size(); ++i) {
			// Frame 64 is the first without the area, so then even the probes inside must get
			// nothing.
			const uint32_t nBit = nFrame == 64 ? 0 : probes[i].nBit;
			EXPECT_EQ(nBit, areas[i]->cArea.nHit & 0x1FE) << "probe " << i << ", frame " << nFrame;
			// The kind is received only together with a hit, and both groups get the same two
			// bits.
			EXPECT_EQ(nBit ? HITKIND_EXPLOSION | HITKIND_SHOTSTOP : 0u, areas[i]->cArea.nKindRecv) << "probe " << i;
		}
	}
	// The checks above do not leave the test on failure, so the probes are always deleted.
	for (Probe* p : areas) delete p;
}

// Four pictures of 32 pixels stand in a row, starting at u 128. Frame 20 shows picture 20 / 4 = 5,
// the second of the second row: u 128 + 32 = 160, v 32.
TEST_F(ExplosionTest, ItShowsItsSixteenPicturesForFourFramesEach)
{
	Explode(40, 40);
	const struct {
		int nFrame;
		uint16_t u, v;
	} looks[] = {{0, 128, 0}, {3, 128, 0}, {4, 160, 0}, {20, 160, 32}, {60, 224, 96}, {63, 224, 96}};
	int nFrame = 0;
	for (const auto& l : looks) {
		Frames(l.nFrame - nFrame);
		nFrame = l.nFrame;
		const std::vector<CMapSpritePrm> s = EffectLayer(0).mapSprites;
		ASSERT_EQ(1u, s.size()) << "frame " << nFrame;
		ExpectPicture(s[0], l.u, l.v, 32, 32);
		EXPECT_EQ(SPR_PAL8 | SPR_ADD, s[0].flags);
		EXPECT_EQ(40, s[0].x);
	}
	Frames(1);
	EXPECT_TRUE(EffectLayer(0).mapSprites.empty());
}

// Sixteen sample points 8 pixels apart from its top-left look at the cells
// under them; each that finds a breakable chip leaves chip 1 and two stones.
TEST_F(ExplosionTest, TheBlastBreaksTheBreakableCellsUnderItsSamplePoints)
{
	using Cells = std::vector<std::pair<int, int>>;
	// At (16, 16) the points lie at 16, 24, 32 and 40 on each axis, four in each of the cells 1
	// and 2. At (8, 8) they lie at 8, 16, 24 and 32, so row 0 is touched by the first line of
	// points only, and cell (3, 0), which begins at 48, is out of reach. A broken cell becomes
	// chip 1, which stops its other points unless chip 1 is breakable too: then four points give 4
	// x 2 = 8 stones.
	const struct {
		const char* pName;
		int x, y;
		bool bChip1Breaks;
		Cells cracked;
		Cells broken;
		size_t nStones;
	} cases[] = {
		{"four cells, each broken by its first point", 16, 16, false, {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
			{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 8},
		{"one cell of four points", 16, 16, false, {{2, 2}}, {{2, 2}}, 2},
		{"cells under a point and one beyond", 8, 8, false, {{0, 0}, {2, 0}, {3, 0}}, {{0, 0}, {2, 0}}, 4},
		{"cells beside the points stay", 16, 16, false, {{3, 1}, {0, 2}, {1, 3}}, {}, 0},
		{"chip 1 breakable: every point breaks again", 16, 16, true, {{1, 1}}, {{1, 1}}, 8},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		// Each case needs a fresh map and no stones from the case before.
		TearDown();
		SetUp();
		if (c.bChip1Breaks) HanteiData.SetAttr(1, MAPCHR_ATR_BREAK);
		for (const auto& [x, y] : c.cracked) MapB.SetChip(c.bChip1Breaks ? 1 : CHIP_CRACKED, x, y);
		Explode(c.x, c.y);
		EXPECT_EQ(c.nStones, EffectLayer(STONE_LAYER).mapSprites.size());
		for (const auto& [x, y] : c.cracked) {
			const bool bBroken = std::find(c.broken.begin(), c.broken.end(), std::make_pair(x, y)) != c.broken.end();
			// When chip 1 is the breakable one, a cell holds 1 before and after, so only the
			// number of stones shows that it broke.
			EXPECT_EQ(bBroken || c.bChip1Breaks ? 1 : CHIP_CRACKED, MapB.GetChip(x, y)) << x << ", " << y;
		}
	}
}

// The stones drift a pixel every 4 frames, so after 24 frames they are 6 pixels either side of x
// 32, at 26 and 38, and back at the height they started from.
TEST_F(ExplosionTest, TheStonesOfABlastHopLeftAndRightFromTheirPoint)
{
	MapB.SetChip(CHIP_CRACKED, 2, 2);
	Explode(16, 16);  // the cell's first point is (32, 32)
	const std::vector<CMapSpritePrm> stones = EffectLayer(STONE_LAYER).mapSprites;
	ASSERT_EQ(2u, stones.size());
	Frames(24);  // the first landing: six pixels drifted
	const std::vector<CMapSpritePrm> landed = EffectLayer(STONE_LAYER).mapSprites;
	ASSERT_EQ(2u, landed.size());
	EXPECT_EQ(26, landed[0].x);
	EXPECT_EQ(38, landed[1].x);
	EXPECT_EQ(32, landed[0].y);
}

}  // namespace
