#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "tests/kerneltest.h"

// Chips of the small maps the tests draw: '#' a solid chip, '.' chip 0.
constexpr uint8_t SMALLMAP_WALL = 1;

// MapB and HanteiData are the program's: each test starts and ends with an
// empty map whose chip 1 is solid, in a fresh kernel.
class SmallMapTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Clear();
	}
	void TearDown() override
	{
		Clear();
		KernelTest::TearDown();
	}

	static void Clear()
	{
		MapB.Clear();
		HanteiData.Clear();
		HanteiData.SetShape(SMALLMAP_WALL, 1);
	}
	// Rows of cells from (x0, y0) on: '#' becomes chip 1, anything else stays.
	static void Draw(int x0, int y0, std::initializer_list<const char*> rows)
	{
		int y = y0;
		for (const char* pRow : rows) {
			for (int x = 0; pRow[x]; ++x)
				if (pRow[x] == '#') MapB.SetChip(SMALLMAP_WALL, x0 + x, y);
			++y;
		}
	}
	static void Fill(int x1, int y1, int x2, int y2, uint8_t nChip)
	{
		for (int x = x1; x <= x2; ++x)
			for (int y = y1; y <= y2; ++y) MapB.SetChip(nChip, x, y);
	}
};
