#include <gtest/gtest.h>

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monsshottest.h"

namespace {

class BoltTest : public MonsShotTest {
protected:
	// The fires of P_EFFECT, 24 x 24 flames of layer 7.
	static std::vector<CMapSpritePrm> Fires() { return LayerOf(Effect(), 7).mapSprites; }
};

TEST_F(BoltTest, ItFliesThreePixelsAFrameTurningEveryTwoAndSparklingEveryFour)
{
	BuildField();
	Shoot([] { monsbeam::CMagic::Create(100, 200, 3, 0); });
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_MAGIC});
	EXPECT_EQ(Shot().ox, -4);
	EXPECT_EQ(Shot().oy, -12);
	for (int n = 1; n <= 30; ++n) {
		Step();
		EXPECT_EQ(Shot().x, 100 + 3 * n) << n;
		EXPECT_EQ(Shot().y, 200) << n;
		EXPECT_EQ(Shot().u, 192 + 16 * (n / 2 % 4)) << n;
		EXPECT_EQ(Shot().v, 48) << n;
	}
	EXPECT_EQ(Sparkles(), 7);  // frames 4, 8, ... 28
	Step();
	EXPECT_EQ(Shots(), 0u);
	EXPECT_EQ(BoltSparks(), 4);
}

TEST_F(BoltTest, AFireBoltLeavesAFireEachFrameOnTheHeroAndOneWhereItBursts)
{
	BuildField();
	Shoot([] { monsbeam::CMagic::Create(200, 200, 2, monsbeam::BOLT_SETS_FIRE); });
	// The hero's body over frames 1..3 of the bolt's flight left.
	{
		TestArea cBody(180, 180, 20, 20, HITGROUP_PLAYER, 0);
		Steps(4);
		// Touched after frames 1 to 3: fires in frames 2 to 4 by the drawn bolt, 8 left and 8 up.
		const std::vector<CMapSpritePrm> fires = Fires();
		ASSERT_EQ(fires.size(), 3u);
		for (int k = 0; k < 3; ++k) {
			EXPECT_EQ(fires[k].x, 200 - 3 * (k + 1) - 4 - 8) << k;
			EXPECT_EQ(fires[k].y, 200 - 12 - 8) << k;
		}
	}
	Steps(27);
	EXPECT_EQ(Shots(), 0u);
	const std::vector<CMapSpritePrm> fires = Fires();
	ASSERT_FALSE(fires.empty());
	EXPECT_EQ(fires.back().x, 200 - 90 - 4 - 8);
	EXPECT_EQ(fires.back().y, 200 - 12 - 8);
}

TEST_F(BoltTest, AWallBurstsIt)
{
	BuildField([] { Fill(12, 0, 12, 30, CHIP_WALL); });
	Shoot([] { monsbeam::CMagic::Create(150, 100, 3, 0); });
	// The wall from x 192: the probes one pixel right of the 4 x 4 square reach it from x 188.
	EXPECT_EQ(StepsUntilGone(40), 14);
	EXPECT_EQ(BoltSparks(), 4);
}

}  // namespace
