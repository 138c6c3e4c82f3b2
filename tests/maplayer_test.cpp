/*
 * Checks that a map layer clamps its scroll position to the map and splits it into whole cells and
 * leftover pixels.
 */
#include <gtest/gtest.h>

#include "scene/game/maplayer.h"

namespace {

TEST(MapLayerTest, ScrollIsClampedAndSplitIntoCellsAndPixels)
{
	// Cells are 16 pixels: x = 1423 is 88 * 16 + 15, so cell 88, pixel 15. The limits are 1424 and
	// 1456.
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

}  // namespace
