/*
 * Checks a map layer on its own: how its scroll is clamped and split, how its grid is bounded, how
 * it is loaded and saved, and in what order its visible cells are visited. Most tests use a local
 * CMapLayer and so share nothing; the scroll test also works on the global layers, and the
 * visiting test collects its cells in a global list. File tests run in a scratch directory that
 * serves as the current one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "scene/game/map/maplayer.h"
#include "tests/fixtures/scratchdir.h"

namespace {

TEST(MapLayerTest, ScrollIsClampedAndSplitIntoCellsAndPixels)
{
	// Cells are 16 pixels wide, so 53 splits into cell 3 and 5 pixels. The limits 1424 and 1456
	// put the first visible cell at 89 and 91, which lets the view end exactly on cell 99.
	struct Case {
		int16_t x, y;
		int16_t scrollX, scrollY, cellX, cellY, fineX, fineY;
	} cases[] = {
		{-5, 2000, 0, 1456, 0, 91, 0, 0},
		{1423, 17, 1423, 17, 88, 1, 15, 1},
		{1424, 1456, 1424, 1456, 89, 91, 0, 0},
		{1425, 1457, 1424, 1456, 89, 91, 0, 0},
		{-32768, 32767, 0, 1456, 0, 91, 0, 0},
		{53, 18, 53, 18, 3, 1, 5, 2},
	};
	for (const Case& c : cases) {
		CMapLayer layer;
		layer.SetScroll(c.x, c.y);
		EXPECT_EQ(layer.GetScrollX(), c.scrollX) << c.x << "," << c.y;
		EXPECT_EQ(layer.GetScrollY(), c.scrollY) << c.x << "," << c.y;
		EXPECT_EQ(layer.GetScrollCellX(), c.cellX) << c.x << "," << c.y;
		EXPECT_EQ(layer.GetScrollCellY(), c.cellY) << c.x << "," << c.y;
		EXPECT_EQ(layer.GetScrollFineX(), c.fineX) << c.x << "," << c.y;
		EXPECT_EQ(layer.GetScrollFineY(), c.fineY) << c.x << "," << c.y;
	}
}

TEST(MapLayerTest, TheBaseLayerAloneSetsTheMapScroll)
{
	// The shared scroll receives the clamped values, not the ones passed in.
	MapB.SetScroll(2000, -7);
	EXPECT_EQ(gMapScroll.x, 1424);
	EXPECT_EQ(gMapScroll.y, 0);
	MapT.SetScroll(5, 6);
	MapE.SetScroll(7, 8);
	CMapLayer layer;
	layer.SetScroll(9, 10);
	EXPECT_EQ(gMapScroll.x, 1424);
	EXPECT_EQ(gMapScroll.y, 0);
	MapB.SetScroll(53, 18);
	EXPECT_EQ(gMapScroll.x, 53);
	EXPECT_EQ(gMapScroll.y, 18);
	// MapB and gMapScroll outlive the test, so both go back to the origin.
	MapB.SetScroll(0, 0);
}

// Byte i of a layer file of n bytes, chip i * 7 + 1 modulo 256.
std::string LayerBytes(size_t n)
{
	std::string bytes(n, '\0');
	// 7 is odd, so the bytes take all 256 values before repeating. Cells (x, y) and (y, x) also
	// get different bytes whenever x and y differ, so a load that swapped the axes would be
	// noticed.
	for (size_t i = 0; i < n; ++i) bytes[i] = (char)(i * 7 + 1);
	return bytes;
}

int CountNonZero(const CMapLayer& layer)
{
	int n = 0;
	for (int x = 0; x < MAP_CELL_NUM; ++x)
		for (int y = 0; y < MAP_CELL_NUM; ++y) n += layer.GetChip(x, y) != 0;
	return n;
}

TEST(MapLayerTest, ChipsOutsideTheGridReadZeroAndAreNeverWritten)
{
	CMapLayer layer;
	// Some of these would land inside the grid if x * 100 + y were used unchecked: (5, 100) gives
	// 600, which is cell (6, 0), and (5, -1) gives 499, cell (4, 99). Hence the count over the
	// whole layer afterwards.
	const int cells[][2] = {{100, 5}, {-1, 5}, {5, 100}, {5, -1}, {-1, -1}, {100, 100}, {1000000, 0}};
	for (const auto& c : cells) {
		layer.SetChip(9, c[0], c[1]);
		EXPECT_EQ(layer.GetChip(c[0], c[1]), 0) << c[0] << "," << c[1];
	}
	EXPECT_EQ(CountNonZero(layer), 0);

	// Values above 127 check that chips are read back unsigned.
	layer.SetChip(200, 99, 99);
	layer.SetChip(201, 0, 0);
	EXPECT_EQ(layer.GetChip(99, 99), 200);
	EXPECT_EQ(layer.GetChip(0, 0), 201);
	EXPECT_EQ(CountNonZero(layer), 2);
	layer.Clear();
	EXPECT_EQ(CountNonZero(layer), 0);
}

TEST(MapLayerTest, FileBytesAreColumnsOfCells)
{
	CScratchDir dir("maplayer");
	const std::string bytes = LayerBytes(MAP_LAYER_SZ);
	dir.Write("a.map", bytes);
	CMapLayer layer;
	ASSERT_EQ(layer.Load("a.map"), 1);
	for (int x = 0; x < MAP_CELL_NUM; ++x)
		for (int y = 0; y < MAP_CELL_NUM; ++y)
			ASSERT_EQ(layer.GetChip(x, y), (uint8_t)bytes[x * 100 + y]) << x << "," << y;

	layer.SetChip(0xEE, 3, 7);
	ASSERT_EQ(layer.Save("b.map"), 1);
	std::string expected = bytes;
	// Cell (3, 7) is byte 3 * 100 + 7.
	expected[307] = (char)0xEE;
	EXPECT_EQ(ReadFileBytes("b.map"), expected);
}

TEST(MapLayerTest, FilesOfAnotherSizeAreRefusedAndChangeNothing)
{
	CScratchDir dir("maplayer");
	dir.Write("short.map", std::string(150, '\x05'));
	dir.Write("long.map", LayerBytes(MAP_LAYER_SZ + 1));
	dir.Write("empty.map", "");
	CMapLayer layer;
	// Cell (1, 49) is byte 149, the last one short.map could fill, so even a partial load would
	// overwrite the 9.
	layer.SetChip(9, 1, 49);
	for (const char* pName : {"short.map", "empty.map", "long.map"}) {
		EXPECT_EQ(layer.Load(pName), 0) << pName;
		EXPECT_EQ(layer.GetChip(0, 0), 0) << pName;
		EXPECT_EQ(layer.GetChip(1, 49), 9) << pName;
		EXPECT_EQ(CountNonZero(layer), 1) << pName;
	}
}

TEST(MapLayerTest, LoadsAndSavesThatFailChangeNothing)
{
	CScratchDir dir("maplayer");
	// A directory under a file's name makes both opening and replacing it fail.
	std::filesystem::create_directory("folder.map");
	dir.Write("kept.map", "old");
	CMapLayer layer;
	layer.SetChip(4, 10, 10);
	for (const char* pName : {"missing.map", "", "folder.map", static_cast<const char*>(nullptr)})
		EXPECT_EQ(layer.Load(pName), 0) << (pName ? pName : "null");
	EXPECT_EQ(layer.GetChip(10, 10), 4);
	EXPECT_EQ(CountNonZero(layer), 1);
	for (const char* pName : {"", "folder.map", "no/such/folder.map", static_cast<const char*>(nullptr)})
		EXPECT_EQ(layer.Save(pName), 0) << (pName ? pName : "null");

	// A save replaces the whole file and leaves no temporary behind.
	ASSERT_EQ(layer.Save("kept.map"), 1);
	EXPECT_EQ(ReadFileBytes("kept.map").size(), (size_t)MAP_LAYER_SZ);
	// Only folder.map and kept.map remain; a leftover temporary would be a third entry.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

struct VisitedCell {
	uint8_t nChip;
	int nColumn, nRow;
	CMapLayer* pLayer;
};
// Global because the visitor is a plain function with no argument for user data. It must be
// cleared before each visit.
std::vector<VisitedCell> gVisited;

void RecordCell(uint8_t nChip, int nColumn, int nRow, CMapLayer* pLayer)
{
	gVisited.push_back({nChip, nColumn, nRow, pLayer});
}

TEST(MapLayerTest, VisibleCellsAreVisitedRowByRowFromTheScrollCell)
{
	CMapLayer layer;
	// Values wrap at 256, yet the cells within one view, 11 columns by 9 rows, still all differ,
	// so a cell visited out of place shows up. At scroll (53, 18) the first chip is 3 + 100 * 1 =
	// 103.
	for (int x = 0; x < MAP_CELL_NUM; ++x)
		for (int y = 0; y < MAP_CELL_NUM; ++y) layer.SetChip((uint8_t)(x + 100 * y), x, y);
	struct Case {
		int16_t scrollX, scrollY;
		int firstX, firstY;
	} cases[] = {{0, 0, 0, 0}, {53, 18, 3, 1}, {1424, 1456, 89, 91}};
	for (const Case& c : cases) {
		layer.SetScroll(c.scrollX, c.scrollY);
		gVisited.clear();
		layer.ForEachVisible(&RecordCell);
		ASSERT_EQ(gVisited.size(), (size_t)(MAP_VIEW_COLUMNS * MAP_VIEW_ROWS));
		for (size_t i = 0; i < gVisited.size(); ++i) {
			const int nColumn = (int)i % MAP_VIEW_COLUMNS, nRow = (int)i / MAP_VIEW_COLUMNS;
			EXPECT_EQ(gVisited[i].nColumn, nColumn);
			EXPECT_EQ(gVisited[i].nRow, nRow);
			EXPECT_EQ(gVisited[i].nChip, (uint8_t)(c.firstX + nColumn + 100 * (c.firstY + nRow)));
			EXPECT_EQ(gVisited[i].pLayer, &layer);
		}
	}
	// At the largest scroll the last cell visited is (99, 99).
	EXPECT_EQ(gVisited.back().nChip, (uint8_t)(99 + 100 * 99));
}

}  // namespace
