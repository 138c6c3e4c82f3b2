/*
 * Checks that the mushroom sleeps until something wakes it and then spits four stones crosswise 30
 * frames later. The tests wake it by a touch, a shield, a quake or a blow, and count the steps
 * until stones appear among the sprites of the body layer. It has to stand inside the view for
 * this, so the usual spawn point is (80, 60).
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr uint16_t MUSHROOM_DORMANT_U = 32, MUSHROOM_DORMANT_V = 224;
constexpr uint16_t MUSHROOM_STONE_U = 88, MUSHROOM_STONE_V = 64;
constexpr int MUSHROOM_SPIT_AT = 30;
constexpr int MUSHROOM_KNOCK_FRAMES = 5;

class MushroomTest : public MonsTest {
protected:
	// On screen: the view shows (0, 0) to (160, 120) with the hero at (40, 40).
	void Build(const char* pLine = "@MONS MUSHROOM 80 60 *DEAD") { BuildMons({pLine}); }
	static bool IsDormant() { return Body().u == MUSHROOM_DORMANT_U && Body().v == MUSHROOM_DORMANT_V; }
	static std::vector<CMapSpritePrm> Stones()
	{
		// Stones are drawn in the same layer as the mushroom, so they are picked out by their
		// cell. The layer's order is kept, and the crosswise test relies on it to know which stone
		// flies where.
		std::vector<CMapSpritePrm> stones;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites)
			if (s.u == MUSHROOM_STONE_U && s.v == MUSHROOM_STONE_V) stones.push_back(s);
		return stones;
	}
	void Touch()
	{
		const CMapSpritePrm b = Body();
		{
			TestArea cHero(b.x + 4.0f, b.y + 4.0f, 8, 8, HITGROUP_PLAYER, 0);
			Step();
		}
		Step();
	}
	// Frames until stones fly.
	int StepsUntilStones(int nMost = 100)
	{
		// The count starts after the waking steps. A result equal to nMost means that no stone was
		// seen in the steps before the limit, which is what the off-screen test expects.
		int n = 0;
		for (; n < nMost && Stones().empty(); ++n) Step();
		return n;
	}
};

TEST_F(MushroomTest, NearnessDoesNotWakeItButATouchDoesAndItSpitsFourStonesCrosswise30FramesLater)
{
	Build();
	{
		// The area ends at x 76, four pixels short of the mushroom at 80.
		TestArea cNear(60, 60, 16, 16, HITGROUP_PLAYER, 0);  // beside it, not on it
		Steps(200);
	}
	EXPECT_TRUE(IsDormant());
	EXPECT_TRUE(Stones().empty());
	const CMapSpritePrm b = Body();
	Touch();
	EXPECT_EQ(StepsUntilStones(), MUSHROOM_SPIT_AT);
	std::vector<CMapSpritePrm> stones = Stones();
	ASSERT_EQ(stones.size(), 4u);
	for (const CMapSpritePrm& s : stones) {
		EXPECT_EQ(s.x, b.x);
		EXPECT_EQ(s.y, b.y);
	}
	Steps(10);
	stones = Stones();
	ASSERT_EQ(stones.size(), 4u);
	// Down, up, left and right, 1.5 pixels a frame.
	EXPECT_GT(stones[0].y, b.y + 10);
	// Ten steps at 1.5 pixels carry a stone 15, so a bound of 10 shows the direction with room to
	// spare.
	EXPECT_LT(stones[1].y, b.y - 10);
	EXPECT_LT(stones[2].x, b.x - 10);
	EXPECT_GT(stones[3].x, b.x + 10);
	EXPECT_FALSE(IsDormant());
}

TEST_F(MushroomTest, OffScreenItSpitsNothing)
{
	Build("@MONS MUSHROOM 300 200");
	Touch();
	EXPECT_EQ(StepsUntilStones(), 100);
}

TEST_F(MushroomTest, TheShieldAndAQuakeWakeItToo)
{
	Build();
	HitBody(Body(), HITGROUP_SHIELD, HITKIND_HARD);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(StepsUntilStones(), MUSHROOM_SPIT_AT);
	EndStage();

	Build();
	StartJishin(10);
	EXPECT_EQ(StepsUntilStones(), MUSHROOM_SPIT_AT + 3);  // the quake's notice takes three frames
}

// A blow knocks it back flashing for five frames; then it spits.
TEST_F(MushroomTest, ABlowKnocksItBackFiveFramesAndThenItSpits)
{
	Build();
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int x = Body().x;
	for (int i = 0; i < MUSHROOM_KNOCK_FRAMES; ++i) {
		EXPECT_TRUE(IsFlashing()) << i;
		Step();
		EXPECT_LT(Body().x, x) << i;  // away from the blow on its right
		x = Body().x;
	}
	Step();
	EXPECT_FALSE(IsFlashing());
	// The 30 frames run from the end of the flash, not from the blow.
	EXPECT_EQ(StepsUntilStones(), MUSHROOM_SPIT_AT);
}

}  // namespace
