#include <gtest/gtest.h>

#include "scene/game/enemies/shots/monsbeam.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/monsshottest.h"

namespace {

using BeamTest = MonsShotTest;

TEST_F(BeamTest, ItFliesAlongItsAimAtItsSpeedDrawnAtTheTruncatedPosition)
{
	BuildField();
	// (3, 4) / 5 at 2.5 a frame: (1.5, 2) a frame.
	Shoot([] { monsbeam::CBeam::Create(103.5f, 104, 100.5f, 100, 2.5f); });
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(Shot().x, 100);
	EXPECT_EQ(Shot().y, 100);
	EXPECT_EQ(Shot().flags, SPR_ADD);
	EXPECT_EQ(Shot().u, 128);
	EXPECT_EQ(Shot().v, 240);
	EXPECT_EQ(Shot().w, 16);
	EXPECT_EQ(Shot().h, 16);
	for (int n = 1; n <= 20; ++n) {
		Step();
		EXPECT_EQ(Shot().x, (int)(100.5f + 1.5f * n)) << n;
		EXPECT_EQ(Shot().y, 100 + 2 * n) << n;
	}
}

TEST_F(BeamTest, AShotAtItsOwnStartFliesRight)
{
	BuildField();
	Shoot([] { monsbeam::CBeam::Create(100, 100, 100, 100, 1); });
	Steps(3);
	EXPECT_EQ(Shot().x, 103);
	EXPECT_EQ(Shot().y, 100);
}

TEST_F(BeamTest, ItLeavesTheWallItWasFiredFromWithinTenFrames)
{
	// The wall ends at pixel 207; at 1 a frame the beam's corner is out by frame 8.
	BuildField([] { Fill(11, 11, 12, 13, CHIP_WALL); });
	Shoot([] { monsbeam::CBeam::Create(300, 200, 200, 200, 1); });
	Steps(40);
	EXPECT_EQ(Shots(), 1u);
	EXPECT_EQ(Shot().x, 240);
}

TEST_F(BeamTest, ItHurtsThroughItsEightPixelAreaInTheMiddleOfTheSprite)
{
	BuildField();
	Shoot([] { monsbeam::CBeam::Create(300, 200, 200, 200, 1); });
	// A body just below the area's bottom (200 + 4 + 8 + 1 moves = 213) is missed.
	TestArea cBody(180, 213, 60, 10, HITGROUP_PLAYER, 0);
	Steps(30);
	EXPECT_EQ(Shots(), 1u);
}

}  // namespace
