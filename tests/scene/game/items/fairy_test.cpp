/*
 * Runs a CFairy frame by frame and checks its flight, its catch, its blinking end and what a
 * failed creation gives back. FairyTest builds a stage in SetUp; a test then makes a fairy, may
 * lay a Body or Attack area over it, runs frames and reads the sprites, the pending life in
 * gAPPWORK or the life in gGAMEDATA. Expected values are tied to exact frame counts, so an added
 * Frame() shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/items/fairy.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/pickuptest.h"

namespace {

constexpr int FAIRY_LAYER = 8;
constexpr int MODE_LEAVES = 0;
constexpr int APPEARED = 31;  // the frame it shows and starts to fly

class FairyTest : public PickupTest {
protected:
	void SetUp() override
	{
		PickupTest::SetUp();
		Build();
	}
	static void Make(float x, float y, int nMode = FAIRY_OPT_STAY)
	{
		InMons([&] { CFairy::Create(x, y, nMode); });
	}
	static CMapSpritePrm Fairy() { return Sprite(FAIRY_LAYER); }
	static bool Shown() { return (Fairy().flags & SPR_HIDE) == 0; }
	// Looks at both layers, so a shadow left behind fails it too.
	static bool Gone() { return Layer(FAIRY_LAYER).mapSprites.empty() && Layer(SHADOW_LAYER).mapSprites.empty(); }
};

TEST_F(FairyTest, ItComesOutOverItsShadowFlutteringEveryOtherFrameThenEveryFourth)
{
	Make(100, 100);
	CMapSpritePrm s = Fairy();
	EXPECT_FALSE(Shown());
	EXPECT_EQ(0, s.u);
	EXPECT_EQ(0, s.v);
	EXPECT_EQ(16, s.w);
	EXPECT_EQ(16, s.h);
	EXPECT_EQ(-16, s.oy);
	// The flags are compared whole: SPR_ALPHA alone means the shadow is visible from the start,
	// while the fairy is still hidden.
	const CMapSpritePrm cShadow = Sprite(SHADOW_LAYER);
	EXPECT_EQ(SPR_ALPHA, cShadow.flags);
	EXPECT_EQ(128, cShadow.alpha);
	EXPECT_EQ(96, cShadow.u);
	EXPECT_EQ(40, cShadow.v);
	EXPECT_EQ(8, cShadow.h);

	// Coming out it goes down and left a pixel every second frame, its two
	// pictures taking turns every 4.
	const struct {
		int nFrame;
		int16_t x, y;
		uint16_t u;
	} path[] = {{1, 100, 100, 0}, {2, 99, 101, 0}, {3, 99, 101, 0}, {4, 98, 102, 16}, {8, 96, 104, 0},
		{30, 85, 115, 16}};
	// nAt holds the frames already run, so a row runs just the difference: from 8 to 30 that is 22
	// frames. By then 30 / 2 = 15 moves have led to 85, 115.
	int nAt = 0;
	for (const auto& p : path) {
		Frames(p.nFrame - nAt);
		nAt = p.nFrame;
		SCOPED_TRACE(p.nFrame);
		s = Fairy();
		EXPECT_EQ(p.x, s.x);
		EXPECT_EQ(p.y, s.y);
		EXPECT_EQ(p.u, s.u);
		EXPECT_FALSE(Shown());
		EXPECT_EQ(p.x, Sprite(SHADOW_LAYER).x);
		EXPECT_EQ(p.y, Sprite(SHADOW_LAYER).y);
	}
	Frame();
	EXPECT_TRUE(Shown());
	EXPECT_EQ(85, Fairy().x);
	Frames(3);
	EXPECT_EQ(85, Fairy().x);
	Frame();
	EXPECT_EQ(84, Fairy().x);
	EXPECT_EQ(116, Fairy().y);
	EXPECT_EQ(0, Fairy().u);
}

TEST_F(FairyTest, CaughtOnceItFliesItHealsTheHeroTwelveAUnitAFrame)
{
	gGAMEDATA.Life = 3;
	const int nFree = MonsFreeSprites();
	Make(100, 100);
	auto pBody = Body(70, 70, 60, 60);
	Frames(APPEARED);
	EXPECT_FALSE(Gone()) << "not while it comes out";
	Frame();
	EXPECT_TRUE(Gone());
	EXPECT_EQ(nFree, MonsFreeSprites());
	EXPECT_EQ(12, gAPPWORK.AddLife);
	EXPECT_EQ(std::vector<int>{SE_BLIP}, SoundsPlayed());
	// The heal arrives a unit a frame and life stops at 6. The 9 units left over still run down to
	// 0 without effect.
	for (int32_t nLife = 4; nLife <= 6; ++nLife) {
		Frame();
		EXPECT_EQ(nLife, gGAMEDATA.Life);
	}
	Frames(9);
	EXPECT_EQ(6, gGAMEDATA.Life);
	EXPECT_EQ(0, gAPPWORK.AddLife);
}

TEST_F(FairyTest, TheSwordAndTheBoomerangCatchItOtherAttacksDoNot)
{
	const struct {
		uint32_t nKind;
		bool bCaught;
	} cases[] = {{HITKIND_SWORD, true}, {HITKIND_BOOMERANG, true}, {HITKIND_ARROW, false}, {HITKIND_FIRE, false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nKind);
		Make(100, 100);
		auto pAttack = Attack(c.nKind, 70, 70, 60, 60);
		Frames(APPEARED + 1);
		EXPECT_EQ(c.bCaught, Gone());
		EXPECT_EQ(c.bCaught ? 12 : 0, gAPPWORK.AddLife);
		pAttack.reset();
		// An uncaught fairy would still be there in the next round, and a caught one leaves its
		// heal pending.
		EndStage();
		Build();
		gAPPWORK.AddLife = 0;
	}
}

TEST_F(FairyTest, OneThatDoesNotStayBlinksAfter240FramesAndLeavesAfter360)
{
	const int nFree = MonsFreeSprites();
	Make(400, 400, MODE_LEAVES);
	Frames(APPEARED + 240);
	EXPECT_TRUE(Shown());
	// nCount starts at the frame it appeared. Odd counts from 241 hide it, even ones show it, and
	// 361 removes it.
	for (int nCount = 241; nCount <= 360; ++nCount) {
		Frame();
		ASSERT_EQ(nCount % 2 == 0, Shown()) << nCount;
	}
	Frame();
	EXPECT_TRUE(Gone());
	EXPECT_EQ(nFree, MonsFreeSprites());
}

TEST_F(FairyTest, OffTheViewItTurnsAtEachMove)
{
	Make(1000, 1000);
	// The steps are (+1, -1), (+1, +1), (-1, -1) and (-1, +1); they add up to zero, so frame 8
	// finds it back at its start.
	const struct {
		int nFrame;
		int16_t x, y;
	} path[] = {{2, 1001, 999}, {4, 1002, 1000}, {6, 1001, 999}, {8, 1000, 1000}};
	int nAt = 0;
	for (const auto& p : path) {
		Frames(p.nFrame - nAt);
		nAt = p.nFrame;
		EXPECT_EQ(p.x, Fairy().x) << p.nFrame;
		EXPECT_EQ(p.y, Fairy().y) << p.nFrame;
	}
}

TEST_F(FairyTest, AFullPoolMakesNothing)
{
	const int nFree = MonsFreeSprites();
	const int nTasks = MonsTasks();
	std::vector<CMapSprite*> sprites;
	// With one sprite left, creation fails halfway; a count of 1 afterwards shows the shadow's
	// sprite was returned.
	InMons([&] {
		while (MonsFreeSprites() > 1) sprites.push_back(Mons()->cSpriteMgr.Create<CMapSprite>());
	});
	Make(100, 100);  // the shadow, not the fairy
	EXPECT_EQ(1, MonsFreeSprites());
	InMons([&] {
		for (CMapSprite* p : sprites) Mons()->cSpriteMgr.Release(p);
	});
	std::vector<TCB*> tasks;
	// Now both sprites can be had but no task, so the two sprites must come back.
	InMons([&] {
		while (TCB* p = CreateTask([](TCB*) {}, 3)) tasks.push_back(p);
	});
	Make(100, 100);
	EXPECT_EQ(nFree, MonsFreeSprites());
	for (TCB* p : tasks) p->pPool->KillTask(p);
	Frames(2);
	EXPECT_EQ(nTasks, MonsTasks());
	EXPECT_TRUE(Gone());
	auto pBody = Body(70, 70, 60, 60);
	Frames(APPEARED + 2);
	EXPECT_EQ(0, gAPPWORK.AddLife);
}

}  // namespace
