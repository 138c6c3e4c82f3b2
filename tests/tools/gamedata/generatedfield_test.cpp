#include <gtest/gtest.h>

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/kerneltest.h"

// What flies (the boomerang, arrows, shots) goes over the water of the
// generated field and the banks round it, as over a low wall.
namespace {

class GeneratedFieldTest : public KernelTest {};

TEST_F(GeneratedFieldTest, EveryWaterWallIsLowToWhatFlies)
{
	CHanteiData attributes;
	ASSERT_EQ(attributes.Load(InGame("data/map/field.atr").c_str()), 1);
	int nWater = 0;
	for (int nChip = 0; nChip < HANTEI_CHIP_MAX; ++nChip) {
		if (!(attributes.GetAttr(nChip) & MAPCHR_ATR_SUICYUU) || attributes.GetShape(nChip) == 0) continue;
		++nWater;
		EXPECT_TRUE(attributes.GetAttr(nChip) & MAPCHR_ATR_LOWHEIGHT) << "chip " << nChip;
	}
	EXPECT_GE(nWater, 6);  // the open water, its inner corners and the lily
}

// The meadow's gem lies on its pond for the boomerang to fetch: every point
// of the way from it east to the first ground the hero stands on, over the
// water and the bank, lets a boomerang's box by.
TEST_F(GeneratedFieldTest, TheMeadowsPondGemCanBeFetchedFromTheShore)
{
	ASSERT_EQ(HanteiData.Load(InGame("data/map/field.atr").c_str()), 1);
	ASSERT_EQ(MapB.Load(InGame("data/map/meadow/b.map").c_str()), 1);
	constexpr int GEM_X = 104, GEM_Y = 248;  // meadow.txt's "@MONS ITEM 2 104 248"
	constexpr int BOX = 4;
	const int cy = (GEM_Y + BOX) / MAP_CHIP_SZ;
	ASSERT_NE(HanteiData.GetShape(MapB.GetChip(GEM_X / MAP_CHIP_SZ, cy)), 0) << "the gem lies on water";
	int cx = GEM_X / MAP_CHIP_SZ;
	while (cx < MAP_CELL_NUM && HanteiData.GetShape(MapB.GetChip(cx, cy)) != 0) ++cx;
	ASSERT_LT(cx, MAP_CELL_NUM);
	int nBlockedAt = -1;
	for (int x = cx * MAP_CHIP_SZ - BOX; x >= GEM_X && nBlockedAt < 0; --x)
		if (IsFlightBlocked(x, GEM_Y + BOX, BOX, BOX)) nBlockedAt = x;
	EXPECT_EQ(nBlockedAt, -1) << "a wall to flight between the shore at x " << cx * MAP_CHIP_SZ << " and the gem";
}

}  // namespace
