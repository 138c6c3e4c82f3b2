/*
 * Fires one arrow per direction from (300, 300) and steps it a frame at a time, comparing sprite
 * and shadow with the table. One test covers free flight to the end of its range, the other an
 * arrow spent at once inside a wall. Each pass builds its own field and ends the stage before the
 * next direction.
 */
#include <gtest/gtest.h>

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monsshottest.h"

namespace {

using ArrowTest = MonsShotTest;

struct ArrowFlight {
	int nDir;
	uint16_t u, v, w, h;  // its picture
	int dx, dy;           // a frame's move
	int nShadowOx;
	int nDropDx;          // a frame's drift once spent
};

const ArrowFlight ARROW_FLIGHTS[] = {
	{0, 120, 16, 8, 16, 0, 3, -3, 1},
	{1, 112, 16, 8, 16, 0, -3, -3, -1},
	{2, 96, 16, 16, 8, -3, 0, 0, 1},
	{3, 96, 24, 16, 8, 3, 0, 0, -1},
};

TEST_F(ArrowTest, ItFliesThreePixelsAFrameDrawnEightAboveItsShadowFor120Pixels)
{
	for (const ArrowFlight& f : ARROW_FLIGHTS) {
		SCOPED_TRACE(f.nDir);
		BuildField();
		Shoot([&] { CArrowMT::Create(300, 300, f.nDir); });
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_DING});
		EXPECT_EQ(Shot().u, f.u);
		EXPECT_EQ(Shot().v, f.v);
		EXPECT_EQ(Shot().w, f.w);
		EXPECT_EQ(Shot().h, f.h);
		EXPECT_EQ(Shot().oy, -8);
		EXPECT_EQ(ShotShadow().ox, f.nShadowOx);
		for (int n = 1; n <= 40; ++n) {
			Step();
			EXPECT_EQ(Shot().x, 300 + f.dx * n) << n;
			EXPECT_EQ(Shot().y, 300 + f.dy * n) << n;
			EXPECT_EQ(ShotShadow().x, Shot().x) << n;
			EXPECT_EQ(ShotShadow().y, Shot().y) << n;
		}
		// Forty moves of 3 make the 120 pixels; the 41st step moves nothing and removes arrow and
		// shadow together.
		Step();
		EXPECT_EQ(Shots(), 0u);
		EXPECT_EQ(ShotShadows(), 0u);
		EndStage();
	}
}

TEST_F(ArrowTest, ASpentArrowFallsToItsShadowDriftingAPixelAFrameHarmless)
{
	for (const ArrowFlight& f : ARROW_FLIGHTS) {
		SCOPED_TRACE(f.nDir);
		BuildField([] { Fill(18, 18, 19, 19, CHIP_WALL); });
		// Its ground point inside the wall.
		Shoot([&] { CArrowMT::Create(300, 300, f.nDir); });
		// This step only spends the arrow on the wall (pixels 288 to 319). Falling starts with the
		// next, so oy reaches -8 + 8 = 0 at n = 8.
		Step();
		for (int n = 1; n <= 8; ++n) {
			Step();
			EXPECT_EQ(Shot().x, 300 + f.nDropDx * n) << n;
			EXPECT_EQ(Shot().y, 300) << n;
			EXPECT_EQ(Shot().oy, -8 + n) << n;
			EXPECT_EQ(ShotShadow().x, Shot().x) << n;
		}
		{
			// The hero's body touches the spent arrow: nothing happens.
			TestArea cBody(280, 280, 40, 40, HITGROUP_PLAYER, 0);
			Step();
		}
		EXPECT_EQ(Shots(), 0u);
		EndStage();
	}
}

}  // namespace
