#include <gtest/gtest.h>

#include "scene/game/map/direction.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maphit.h"
#include "system/random.h"
#include "tests/fixtures/smallmap.h"

namespace {

using MapHitTestCase = SmallMapTest;

constexpr int32_t ONE = 0x4000;  // one pixel in 14-bit fixed point

int32_t Fixed(double fPixels)
{
	return (int32_t)(fPixels * ONE);
}

TEST_F(MapHitTestCase, ProbeRecordsOfTheLastTest)
{
	for (int x = 1; x <= 3; ++x)
		for (int y = 1; y <= 2; ++y) MapB.SetChip((uint8_t)(10 * x + y), x, y);
	EXPECT_EQ(0, MapHitTest(20, 18, 30, 27));
	struct Expect {
		int32_t nChip, nCellX, nCellY, nOffsetX, nOffsetY;
	};
	const Expect expect[MAPPROBE_MAX] = {
		{11, 1, 1, 4, 2},   // top-left (20, 18)
		{31, 3, 1, 2, 2},   // top-right (50, 18)
		{32, 3, 2, 2, 13},  // bottom-right (50, 45)
		{12, 1, 2, 4, 13},  // bottom-left (20, 45)
		{31, 3, 1, 2, 15},  // right (50, 31)
		{11, 1, 1, 4, 15},  // left (20, 31)
		{21, 2, 1, 3, 15},  // centre (35, 31)
	};
	auto expectRecords = [&]() {
		for (int n = 0; n < MAPPROBE_MAX; ++n) {
			const CMapProbe* p = GetMapProbe(n);
			EXPECT_EQ(expect[n].nChip, p->nChip) << "record " << n;
			EXPECT_EQ(expect[n].nCellX, p->nCellX) << "record " << n;
			EXPECT_EQ(expect[n].nCellY, p->nCellY) << "record " << n;
			EXPECT_EQ(expect[n].nOffsetX, p->nOffsetX) << "record " << n;
			EXPECT_EQ(expect[n].nOffsetY, p->nOffsetY) << "record " << n;
		}
	};
	expectRecords();
	// Rectangles not wholly on the map probe nothing.
	Fill(0, 0, 99, 99, SMALLMAP_WALL);
	EXPECT_EQ(0, MapHitTest(-1, 0, 4, 4));
	EXPECT_EQ(0, MapHitTest(0, 1585, 4, 16));
	EXPECT_EQ(0, MapHitTest(1597, 0, 4, 4));
	expectRecords();
}

TEST_F(MapHitTestCase, EachProbePointHasItsBit)
{
	// A 32 x 32 rectangle at (16, 16): each of its nine probes lies in a cell of its own.
	struct Case {
		int nCellX, nCellY;
		uint16_t nBit;
	};
	const Case cases[] = {
		{1, 1, MAPHIT_TOPLEFT}, {3, 1, MAPHIT_TOPRIGHT}, {2, 1, MAPHIT_TOP},
		{3, 3, MAPHIT_BOTTOMRIGHT}, {1, 3, MAPHIT_BOTTOMLEFT}, {2, 3, MAPHIT_BOTTOM},
		{3, 2, MAPHIT_RIGHT}, {1, 2, MAPHIT_LEFT}, {2, 2, MAPHIT_CENTER},
	};
	for (const Case& c : cases) {
		Clear();
		MapB.SetChip(SMALLMAP_WALL, c.nCellX, c.nCellY);
		EXPECT_EQ(c.nBit, MapHitTest(16, 16, 32, 32)) << c.nCellX << "," << c.nCellY;
	}
	// Solid points follow the chip's shape: the upper-left triangle holds (15, 0) but not (15, 1).
	Clear();
	HanteiData.SetShape(2, 2);
	MapB.SetChip(2, 5, 5);
	CMapProbe cProbe;
	EXPECT_EQ(1, ProbeMapPoint(&cProbe, 80 + 15, 80));
	EXPECT_EQ(0, ProbeMapPoint(&cProbe, 80 + 15, 81));
	EXPECT_EQ(0, ProbeMapPoint(&cProbe, -1, 81));  // off the grid: chip 0
	EXPECT_EQ(-1, cProbe.nCellX);
	EXPECT_EQ(15, cProbe.nOffsetX);
}

TEST_F(MapHitTestCase, RightAndBottomProbesLieOnePixelBeyond)
{
	MapB.SetChip(SMALLMAP_WALL, 2, 1);
	EXPECT_EQ(MAPHIT_TOPRIGHT | MAPHIT_RIGHT, MapHitTest(16, 16, 16, 16));
	EXPECT_EQ(0, MapHitTest(15, 16, 16, 16));

	// The last column is tested; its right probes read cell 100, which is chip 0.
	Clear();
	Fill(99, 0, 99, 99, SMALLMAP_WALL);
	EXPECT_EQ(MAPHIT_TOPLEFT | MAPHIT_TOP | MAPHIT_BOTTOMLEFT | MAPHIT_BOTTOM | MAPHIT_LEFT | MAPHIT_CENTER,
		MapHitTest(1584, 100, 16, 16));
	EXPECT_EQ(0, MapHitTest(1585, 100, 16, 16));
	HanteiData.SetShape(0, 1);
	EXPECT_EQ(0x1C3F, MapHitTest(1584, 100, 16, 16));
}

TEST_F(MapHitTestCase, BlockedMovesSlidePastLoneCorners)
{
	// A 16 x 16 box against the one solid cell (3, 3), pixels 48..63, half a pixel a frame.
	MapB.SetChip(SMALLMAP_WALL, 3, 3);
	struct Case {
		double x, y;    // start, pixels
		int32_t vx, vy;
		double nx, ny;  // end, pixels
		int nRet;
	};
	const double H = 0.5;
	const Case cases[] = {
		// Down onto the row at 48: bottom-right only, bottom-left only, bottom and bottom-right.
		{33, 31.75, 0, Fixed(H), 32, 31.75, 1},
		{62, 31.75, 0, Fixed(H), 63, 31.75, 1},
		{40, 31.75, 0, Fixed(H), 40, 31.75, 0},
		// Up onto the row at 63.
		{33, 64.25, 0, -Fixed(H), 32, 64.25, 1},
		{62, 64.25, 0, -Fixed(H), 63, 64.25, 1},
		{40, 64.25, 0, -Fixed(H), 40, 64.25, 0},
		// Right onto the column at 48: bottom-right only slides up, top-right only down.
		{31.75, 33, Fixed(H), 0, 31.75, 32, 1},
		{31.75, 62, Fixed(H), 0, 31.75, 63, 1},
		{31.75, 40, Fixed(H), 0, 31.75, 40, 0},
		// Left onto the column at 63.
		{64.25, 33, -Fixed(H), 0, 64.25, 32, 1},
		{64.25, 62, -Fixed(H), 0, 64.25, 63, 1},
		{64.25, 40, -Fixed(H), 0, 64.25, 40, 0},
		// Free: the whole velocity.
		{100, 100, Fixed(H), -Fixed(H), 100.5, 99.5, 1},
		{100, 100, 0, 0, 100, 100, 0},
	};
	for (const Case& c : cases) {
		int32_t x = Fixed(c.x), y = Fixed(c.y);
		EXPECT_EQ(c.nRet, MoveWithMapHit(&x, &y, 0, 0, 16, 16, c.vx, c.vy)) << c.x << "," << c.y;
		EXPECT_EQ(Fixed(c.nx), x) << c.x << "," << c.y;
		EXPECT_EQ(Fixed(c.ny), y) << c.x << "," << c.y;
	}
}

TEST_F(MapHitTestCase, DiagonalMovesInACorner)
{
	const int32_t v = Fixed(0.5);
	// Walls right and below: nothing moves.
	Fill(3, 0, 3, 5, SMALLMAP_WALL);
	Fill(0, 3, 5, 3, SMALLMAP_WALL);
	int32_t x = Fixed(31.5), y = Fixed(31.5);
	EXPECT_EQ(0, MoveWithMapHit(&x, &y, 0, 0, 16, 16, v, v));
	EXPECT_EQ(Fixed(31.5), x);
	EXPECT_EQ(Fixed(31.5), y);
	// A wall below only: the horizontal part goes on.
	Clear();
	Fill(0, 3, 9, 3, SMALLMAP_WALL);
	EXPECT_EQ(1, MoveWithMapHit(&x, &y, 0, 0, 16, 16, v, v));
	EXPECT_EQ(Fixed(32), x);
	EXPECT_EQ(Fixed(31.5), y);
	// The rectangle lies at its offset from the position's pixel: its bottom
	// probes move from 35 + 4 + 8 = 47 to 48, into the wall.
	x = Fixed(40);
	y = Fixed(35.75);
	EXPECT_EQ(0, MoveWithMapHit(&x, &y, -6, 4, 12, 8, 0, v));
	EXPECT_EQ(Fixed(35.75), y);
	EXPECT_EQ(1, MoveWithMapHit(&x, &y, -6, 0, 12, 8, 0, v));
	EXPECT_EQ(Fixed(36.25), y);
	// Each axis is tested with the other one's old value: a diagonal step onto
	// a lone corner passes both tests and ends over the corner.
	Clear();
	MapB.SetChip(SMALLMAP_WALL, 3, 3);
	x = Fixed(31.5);
	y = Fixed(31.5);
	EXPECT_EQ(1, MoveWithMapHit(&x, &y, 0, 0, 16, 16, v, v));
	EXPECT_EQ(Fixed(32), x);
	EXPECT_EQ(Fixed(32), y);
	EXPECT_EQ(MAPHIT_BOTTOMRIGHT, MapHitTest(32, 32, 16, 16));
}

TEST_F(MapHitTestCase, SlidingAroundACornerFrameByFrame)
{
	MapB.SetChip(SMALLMAP_WALL, 3, 3);  // pixels 48..63
	struct Frame {
		int32_t x, y;
	};
	struct Case {
		const char* pName;
		int32_t x, y, vx, vy;
		Frame frames[8];
	};
	const Case cases[] = {
		{"down, corner at the bottom right", 36, 31, 0, ONE,
			{{35, 31}, {34, 31}, {33, 31}, {32, 31}, {31, 31}, {31, 32}, {31, 33}, {31, 34}}},
		{"up, corner at the top left", 60, 64, 0, -ONE,
			{{61, 64}, {62, 64}, {63, 64}, {64, 64}, {64, 63}, {64, 62}, {64, 61}, {64, 60}}},
		{"right, corner at the bottom right", 31, 36, ONE, 0,
			{{31, 35}, {31, 34}, {31, 33}, {31, 32}, {31, 31}, {32, 31}, {33, 31}, {34, 31}}},
		{"left, corner at the top left", 64, 60, -ONE, 0,
			{{64, 61}, {64, 62}, {64, 63}, {64, 64}, {63, 64}, {62, 64}, {61, 64}, {60, 64}}},
	};
	for (const Case& c : cases) {
		int32_t x = c.x * ONE, y = c.y * ONE;
		for (int f = 0; f < 8; ++f) {
			EXPECT_EQ(1, MoveWithMapHit(&x, &y, 0, 0, 16, 16, c.vx, c.vy)) << c.pName << " frame " << f + 1;
			EXPECT_EQ(c.frames[f].x * ONE, x) << c.pName << " frame " << f + 1;
			EXPECT_EQ(c.frames[f].y * ONE, y) << c.pName << " frame " << f + 1;
		}
	}
}

TEST_F(MapHitTestCase, WallsStopFlushBeforeAndOnePixelShortAfter)
{
	const int32_t nStep = gDirStep090[DIR8_R].dx;  // 0.9 pixel a frame
	ASSERT_EQ(14745, nStep);
	struct Case {
		const char* pName;
		int x1, y1, x2, y2;  // the wall's cells
		int32_t x, y, vx, vy;
		int32_t nx, ny;      // after 20 frames, fixed point
	};
	const Case cases[] = {
		// Right: the last pixel stops at 46 with the wall at 48; 13 steps from 20.
		{"right", 3, 0, 3, 9, 20 * ONE, 40 * ONE, nStep, 0, 20 * ONE + 13 * nStep, 40 * ONE},
		// Left: the first pixel rests on 16, flush with the wall's 15; 15 steps from 30.
		{"left", 0, 0, 0, 9, 30 * ONE, 40 * ONE, -nStep, 0, 30 * ONE - 15 * nStep, 40 * ONE},
		{"down", 0, 3, 9, 3, 40 * ONE, 20 * ONE, 0, nStep, 40 * ONE, 20 * ONE + 13 * nStep},
		{"up", 0, 0, 9, 0, 40 * ONE, 30 * ONE, 0, -nStep, 40 * ONE, 30 * ONE - 15 * nStep},
	};
	for (const Case& c : cases) {
		Clear();
		Fill(c.x1, c.y1, c.x2, c.y2, SMALLMAP_WALL);
		int32_t x = c.x, y = c.y;
		for (int f = 0; f < 20; ++f) MoveWithMapHit(&x, &y, 0, 0, 16, 16, c.vx, c.vy);
		EXPECT_EQ(c.nx, x) << c.pName;
		EXPECT_EQ(c.ny, y) << c.pName;
	}
	EXPECT_EQ(31, (20 * ONE + 13 * nStep) >> 14);
	EXPECT_EQ(16, (30 * ONE - 15 * nStep) >> 14);
}

TEST_F(MapHitTestCase, ConveyorsPushAQuarterPixel)
{
	struct Case {
		uint32_t nAttr;
		int32_t dx, dy;
	};
	const Case cases[] = {
		{0, 0, 0},
		{MAPCHR_ATR_NAGASARERU_L, -4096, 0},
		{MAPCHR_ATR_NAGASARERU_R, 4096, 0},
		{MAPCHR_ATR_NAGASARERU_U, 0, -4096},
		{MAPCHR_ATR_NAGASARERU_D, 0, 4096},
		{MAPCHR_ATR_NAGASARERU_L | MAPCHR_ATR_NAGASARERU_R, -4096, 0},
		{MAPCHR_ATR_NAGASARERU_U | MAPCHR_ATR_NAGASARERU_D, 0, -4096},
		{MAPCHR_ATR_NAGASARERU_R | MAPCHR_ATR_NAGASARERU_D, 4096, 4096},
		{MAPCHR_ATR_NAGASARERU_L | MAPCHR_ATR_NAGASARERU_U | MAPCHR_ATR_GRASS, -4096, -4096},
	};
	for (const Case& c : cases) {
		int32_t x = 100 * ONE, y = 100 * ONE;
		MoveByConveyor(&x, &y, -6, -6, 12, 8, c.nAttr);
		EXPECT_EQ(100 * ONE + c.dx, x) << std::hex << c.nAttr;
		EXPECT_EQ(100 * ONE + c.dy, y) << std::hex << c.nAttr;
	}
	// Against a wall the push stops like any move.
	Fill(3, 0, 3, 9, SMALLMAP_WALL);
	int32_t x = 32 * ONE - 1, y = 40 * ONE;
	MoveByConveyor(&x, &y, 0, 0, 16, 16, MAPCHR_ATR_NAGASARERU_R);
	EXPECT_EQ(32 * ONE - 1, x);
}

TEST_F(MapHitTestCase, ChipInFrontAndLiftableChips)
{
	MapB.SetChip(23, 2, 3);
	MapB.SetChip(21, 2, 1);
	MapB.SetChip(12, 1, 2);
	MapB.SetChip(32, 3, 2);
	MapB.SetChip(22, 2, 2);
	MapB.SetChip(77, 0, 0);
	struct Case {
		int32_t nDir, x, y;
		int32_t nChip, nCellX, nCellY;
	};
	const Case cases[] = {
		{0, 40, 40, 23, 2, 3}, {1, 40, 40, 21, 2, 1}, {2, 40, 40, 12, 1, 2}, {3, 40, 40, 32, 3, 2},
		{7, 40, 40, 22, 2, 2}, {-1, 40, 40, 22, 2, 2},
		{2, 8, 5, 77, 0, 0},  // -8 / 16 is cell 0, not -1
		{1, 5, 8, 77, 0, 0},
		{3, 1590, 8, 0, 100, 0},
	};
	for (const Case& c : cases) {
		int32_t nCellX = -99, nCellY = -99;
		EXPECT_EQ(c.nChip, GetChipInDir(&nCellX, &nCellY, c.nDir, c.x, c.y)) << c.nDir << " " << c.x << "," << c.y;
		EXPECT_EQ(c.nCellX, nCellX);
		EXPECT_EQ(c.nCellY, nCellY);
	}

	struct LiftCase {
		int32_t nChip;
		int nLiftable, nKind;
		uint8_t nAfter;
	};
	const LiftCase lifts[] = {{1, 0, 0, 1}, {4, 0, 0, 4}, {5, 1, 0, 1}, {6, 1, 1, 1}, {7, 1, 2, 1}, {8, 0, 0, 8}};
	for (const LiftCase& c : lifts) {
		EXPECT_EQ(c.nLiftable, IsLiftableChip(c.nChip)) << c.nChip;
		EXPECT_EQ(c.nKind, LiftableChipKind(c.nChip)) << c.nChip;
		MapB.SetChip((uint8_t)c.nChip, 10, 10);
		ResetRandom();
		const int nFirst = GetRandom();
		ResetRandom();
		LiftChip(c.nChip, 10, 10);
		EXPECT_EQ(c.nAfter, MapB.GetChip(10, 10)) << c.nChip;
		// Only the ant hole rolls for an ant.
		if (c.nChip != 5) {
			EXPECT_EQ(nFirst, GetRandom()) << c.nChip;
		}
	}
	ResetRandom();
}

TEST_F(MapHitTestCase, BlockedRectanglesForEnemies)
{
	constexpr uint8_t PIT = 2, WARP = 3;
	HanteiData.SetAttr(PIT, MAPCHR_ATR_RAKKA);
	HanteiData.SetAttr(WARP, MAPCHR_ATR_WARP | MAPCHR_ATR_GRASS);
	MapB.SetChip(SMALLMAP_WALL, 5, 5);
	MapB.SetChip(PIT, 10, 10);
	MapB.SetChip(WARP, 20, 20);
	struct Case {
		int32_t x, y, w, h;
		int nBlocked;
	};
	const Case cases[] = {
		{32, 32, 16, 16, 0},
		{70, 70, 16, 16, 1},      // the wall under a corner
		{156, 156, 8, 8, 1},      // the pit under the centre
		{152, 152, 8, 8, 0},      // ... under the bottom-right corner only
		{316, 316, 8, 8, 1},      // the warp under the centre
		{1584, 1584, 16, 16, 0},  // the last cells
		{-1, 32, 16, 16, 1},      // not wholly on the map: enemies never step off it
		{32, -4, 16, 16, 1},
		{1585, 32, 16, 16, 1},
		{32, 1590, 8, 16, 1},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(c.nBlocked, IsRectBlocked(c.x, c.y, c.w, c.h)) << c.x << "," << c.y;
		EXPECT_EQ(0, IsRectBlocked(32, 32, 16, 16));  // between cases: free probes left behind
	}
}

}  // namespace
