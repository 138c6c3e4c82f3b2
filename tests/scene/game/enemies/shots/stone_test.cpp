/*
 * Covers the straight stone and the lobbed one, in free flight and after a shield knocks them
 * away. The knock tests hold a shield area over the stone for two steps, let it go out of scope,
 * then measure the drift from there.
 */
#include <gtest/gtest.h>

#include "scene/game/enemies/shots/monsbeam.h"
#include "tests/fixtures/monsshottest.h"

namespace {

using StoneTest = MonsShotTest;

TEST_F(StoneTest, ItFliesAPixelAndAHalfAFrameAlongItsAim)
{
	BuildField();
	Shoot([] { CStone::Create(100, 0, 100, 100); });
	EXPECT_EQ(Shot().u, 88);
	EXPECT_EQ(Shot().v, 64);
	for (int n = 1; n <= 10; ++n) {
		Step();
		EXPECT_EQ(Shot().x, 100) << n;
		EXPECT_EQ(Shot().y, (int)(100 - 1.5f * n)) << n;
	}
}

TEST_F(StoneTest, KnockedAwayItDriftsAQuarterOfThePushBackAFrame)
{
	BuildField();
	// The shield right of the stone pushes it (-10, 0); it drifts 3 pixels left a frame.
	Shoot([] { CStone::Create(300, 200, 200, 200); });
	{
		// The first step makes the contact and the second reacts to it, so the area must live
		// through both.
		TestArea cShield(204, 196, 16, 16, HITGROUP_SHIELD, HITKIND_HARD);
		Step();
		Step();
	}
	const int x = Shot().x;
	for (int n = 1; n <= 10; ++n) {
		Step();
		EXPECT_EQ(Shot().x, x - 3 * n) << n;
		EXPECT_EQ(Shot().y, 200) << n;
	}
	// Ten drifting frames are all it gets; the next step removes it.
	Step();
	EXPECT_EQ(Shots(), 0u);
}

TEST_F(StoneTest, AKnockedStoneNoLongerEndsOnTheHero)
{
	BuildField();
	Shoot([] { CStone::Create(300, 200, 200, 200); });
	{
		TestArea cShield(204, 196, 16, 16, HITGROUP_SHIELD, HITKIND_HARD);
		Steps(2);
	}
	// Covers pixels 150 to 249, so the stone, drifting about 30 pixels left from near 200, stays
	// inside throughout.
	TestArea cBody(150, 150, 100, 100, HITGROUP_PLAYER, 0);
	Steps(10);
	EXPECT_EQ(Shots(), 1u);
}

TEST_F(StoneTest, ALobbedStoneIsDrawnAboveItsShadowOverTheWalls)
{
	BuildField([] { Fill(13, 11, 14, 14, CHIP_WALL); });
	Shoot([] { CStoneB::Create(300, 200, 200, 200, 16); });
	EXPECT_EQ(Shot().y, 184);
	EXPECT_EQ(ShotShadow().x, 200);
	EXPECT_EQ(ShotShadow().y, 200);
	EXPECT_EQ(ShotShadow().u, 112);
	EXPECT_EQ(ShotShadow().v, 40);
	// Mirrors the lob: velocity drops before it is added, so frame 1 gives 16 + 1.75 = 17.75.
	// Landing clamps the height to 0 and rebounds at 1, here on frames 22 and 30.
	float fHeight = 16, fVelocity = 2;
	for (int n = 1; n <= 30; ++n) {
		Step();
		fVelocity -= 0.25f;
		fHeight += fVelocity;
		if (fHeight < 0) {
			fHeight = 0;
			fVelocity = 1;
		}
		const int x = (int)(200 + 1.25f * n);
		EXPECT_EQ(ShotShadow().x, x) << n;
		EXPECT_EQ(ShotShadow().y, 200) << n;
		EXPECT_EQ(Shot().x, x) << n;
		EXPECT_EQ(Shot().y, (int)(200 - fHeight)) << n;
	}
}

TEST_F(StoneTest, AKnockedLobbedStoneMovesByTheWholePushBack)
{
	BuildField();
	Shoot([] { CStoneB::Create(300, 200, 200, 200, 0); });
	{
		TestArea cShield(204, 194, 16, 16, HITGROUP_SHIELD, HITKIND_HARD);
		Steps(2);
	}
	// The shadow gives the ground position, free of the lob's height.
	const int x = ShotShadow().x;
	for (int n = 1; n <= 5; ++n) {
		Step();
		EXPECT_EQ(ShotShadow().x, x - 10 * n) << n;
	}
}

}  // namespace
