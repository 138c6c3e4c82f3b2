/*
 * Checks the fireball's slow movement, its picture cycle and its launch sound, which depends on
 * whether it starts in view.
 */
#include <gtest/gtest.h>

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/monsshottest.h"

namespace {

using FireballTest = MonsShotTest;

TEST_F(FireballTest, ItCreepsHalfAPixelAFrameTurningThroughThreePictures)
{
	BuildField();
	Shoot([] { CFire::Create(100, 300, 100, 100); });
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_RUMBLE});
	EXPECT_EQ(Shot().u, 64);
	EXPECT_EQ(Shot().flags, SPR_ADD);
	for (int n = 1; n <= 12; ++n) {
		Step();
		EXPECT_EQ(Shot().x, 100) << n;
		// Integer division gives the half pixel: y stays 100 on frame 1, then is 101 on frames 2
		// and 3.
		EXPECT_EQ(Shot().y, 100 + n / 2) << n;
		EXPECT_EQ(Shot().u, 64 + 16 * (n % 3)) << n;
		EXPECT_EQ(Shot().v, 240) << n;
	}
}

TEST_F(FireballTest, OneFiredFarOffTheViewIsSilent)
{
	// The view shows 160 x 128 pixels round the hero at (40, 40).
	BuildField();
	// Aim point first, then start; the shot must still exist though unheard.
	Shoot([] { CFire::Create(700, 700, 600, 600); });
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(Shots(), 1u);
}

}  // namespace
