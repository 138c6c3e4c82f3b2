#include <gtest/gtest.h>

#include <cstdlib>

#include "scene/game/enemies/flyers/demoeye.h"
#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr uint16_t EYE_TIRED_V = 80;
constexpr int EYE_ITEM_LAYER = 7;

class DemoEyeTest : public MonsTest {
protected:
	// The eye on the view, stepped to its first roaming frame (its first move).
	void BuildAwake()
	{
		BuildMons({"@MONS DEMOEYE 100 80"});
		const CMapSpritePrm b = Body();
		for (int i = 0; i < 10 && Body().x == b.x && Body().y == b.y; ++i) Step();
		ASSERT_EQ(Body().y, b.y + 1);  // down, its first facing
	}
	// Stepped until it rests (its tired cell shows).
	void StepUntilTired()
	{
		for (int i = 0; i < 130 && Body().v != EYE_TIRED_V; ++i) Step();
		ASSERT_EQ(Body().v, EYE_TIRED_V);
	}
	static bool IsTired() { return Body().v == EYE_TIRED_V; }
};

TEST_F(DemoEyeTest, ItRoamsAPixelEverySecondFrameFor120FramesThenRestsStill60Frames)
{
	BuildAwake();
	for (int nCount = 2; nCount <= 120; ++nCount) {
		SCOPED_TRACE(nCount);
		const CMapSpritePrm b = Body();
		Step();
		const int nMoved = std::abs(Body().x - b.x) + std::abs(Body().y - b.y);
		EXPECT_EQ(nMoved, nCount % 2);
		EXPECT_FALSE(IsTired());
		EXPECT_EQ(Shadow().x, Body().x);
		EXPECT_EQ(Shadow().y, Body().y + 16);
	}
	Step();  // the counter passes 120
	const CMapSpritePrm b = Body();
	for (int i = 1; i <= 60; ++i) {
		SCOPED_TRACE(i);
		Step();
		EXPECT_TRUE(IsTired());
		EXPECT_EQ(Body().x, b.x);
		EXPECT_EQ(Body().y, b.y);
	}
	Steps(2);
	EXPECT_FALSE(IsTired());
	EXPECT_EQ(std::abs(Body().x - b.x) + std::abs(Body().y - b.y), 1);
}

TEST_F(DemoEyeTest, RestingItDiesFromAnyHitWithoutDropOrLabel)
{
	for (uint32_t nKind : {HITKIND_SWORD, HITKIND_BOOMERANG}) {
		SCOPED_TRACE(nKind);
		BuildAwake();
		StepUntilTired();
		Hit(nKind);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
		EXPECT_EQ(Bodies(), 0u);
		EXPECT_TRUE(LayerOf(Mons(), MONS_SHADOW_LAYER).mapSprites.empty());
		EXPECT_TRUE(LayerOf(Mons(), EYE_ITEM_LAYER).mapSprites.empty());
		EndStage();
	}
}

TEST_F(DemoEyeTest, AQuakeTiresItAtOnce)
{
	BuildAwake();
	Steps(10);
	StartJishin(30);
	// The map posts the quake after the frame's hit resolution, the next
	// delivers it, the eye reads it the frame after and rests from the next.
	Steps(3);
	EXPECT_FALSE(IsTired());
	Step();
	EXPECT_TRUE(IsTired());
	StopJishin();
}

TEST_F(DemoEyeTest, TheShieldPushesItBackHalfThePushBackFiveFramesAndLeavesItTired)
{
	BuildAwake();
	Steps(3);
	const CMapSpritePrm b = Body(), s = Shadow();
	{
		TestArea cShield(b.x, b.y, 8, 16, HITGROUP_SHIELD, HITKIND_HARD);  // on its left half
		Step();
	}
	Step();
	EXPECT_TRUE(SoundsPlayed().empty());
	int x = Body().x;
	for (int i = 1; i <= 5; ++i) {
		SCOPED_TRACE(i);
		Step();
		EXPECT_GE(Body().x - x, 4);
		EXPECT_LE(Body().x - x, 5);
		EXPECT_TRUE(IsTired());
		EXPECT_EQ(Shadow().x, s.x);  // the shadow stays
		x = Body().x;
	}
	Steps(3);
	EXPECT_EQ(Body().x, x);
	EXPECT_TRUE(IsTired());
	Hit(HITKIND_SWORD);
	EXPECT_EQ(Bodies(), 0u);
}

}  // namespace
