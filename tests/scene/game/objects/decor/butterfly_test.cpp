/*
 * Checks the flight of a butterfly made of two sprites, a body and a shadow, that share one map
 * position. It first drifts unseen for 30 frames, then shows and flies at half that speed along
 * diagonals, turning from time to time. The tests tick the stage and compare the sprites'
 * position, flags and picture column with values worked out from the frame number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "scene/game/objects/decor/butterfly.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/triggertest.h"

namespace {

constexpr int BUTTERFLY_LAYER = 8;

class ButterflyTest : public TriggerTest {
protected:
	// The stage with the hero at the top-left, then a butterfly made as a frame's step would make it.
	void BuildButterfly(float x, float y)
	{
		BuildWith(HERO_AWAY, {});
		CContextScope scope(Effect());
		CButterfly::Create(x, y, 0);
	}
	static CMapSpritePrm Body() { return SpriteOf(Effect(), BUTTERFLY_LAYER); }
	static CMapSpritePrm Shadow() { return SpriteOf(Effect(), SHADOW_LAYER); }
	static std::pair<int, int> At() { return {Shadow().x, Shadow().y}; }
};

TEST_F(ButterflyTest, ItAppearsUnseenAboveItsShadow)
{
	BuildButterfly(100, 80);
	const CMapSpritePrm b = Body(), s = Shadow();
	EXPECT_EQ(b.x, 100);
	EXPECT_EQ(b.y, 80);
	// The height lies in oy alone: x and y are those of the shadow, and the body is drawn 16
	// pixels above it.
	EXPECT_EQ(b.oy, -16);
	EXPECT_EQ(b.flags, SPR_HIDE);
	EXPECT_EQ(b.bank, 1);
	EXPECT_EQ(b.u, 64);
	EXPECT_EQ(b.v, 112);
	EXPECT_EQ(b.w, 8);
	EXPECT_EQ(b.h, 8);
	EXPECT_EQ(s.x, 100);
	EXPECT_EQ(s.y, 80);
	EXPECT_EQ(s.flags, SPR_ALPHA);
	EXPECT_EQ(s.alpha, 128);
	EXPECT_EQ(s.u, 64);
	EXPECT_EQ(s.v, 120);
}

TEST_F(ButterflyTest, ItDriftsDownLeftForThirtyFramesThenShowsAndFliesSlower)
{
	BuildButterfly(100, 80);
	for (int t = 1; t <= 30; ++t) {
		Tick();
		// Half a pixel a frame on each axis, in whole pixels: at t = 5 it is at (98, 82), at t =
		// 30 at (85, 95).
		EXPECT_EQ(At(), std::make_pair(100 - t / 2, 80 + t / 2)) << t;
		EXPECT_EQ(Body().flags, SPR_HIDE) << t;
	}
	Tick();  // shown, without a move
	EXPECT_EQ(Body().flags, 0u);
	EXPECT_EQ(At(), std::make_pair(85, 95));
	EXPECT_EQ(Body().x, 85);
	EXPECT_EQ(Body().y, 95);
	// Then a pixel every 4 frames, down-left until its first turn at the 32nd.
	for (int t = 1; t <= 31; ++t) {
		Tick();
		EXPECT_EQ(At(), std::make_pair(85 - t / 4, 95 + t / 4)) << t;
	}
	std::vector<std::pair<int, int>> steps;
	for (int t = 32; t < 64; ++t) {
		const std::pair<int, int> before = At();
		Tick();
		// Moves fall on t = 32, 36, ... 60, which makes the 8 steps expected below. The direction
		// after the turn is left open; the steps only have to agree with each other.
		if (At() != before) steps.push_back({At().first - before.first, At().second - before.second});
	}
	ASSERT_EQ(steps.size(), 8u);
	for (const auto& d : steps) {
		EXPECT_EQ(std::abs(d.first), 1);
		EXPECT_EQ(std::abs(d.second), 1);
		EXPECT_EQ(d, steps[0]);  // one diagonal until the next turn
	}
}

TEST_F(ButterflyTest, ItsWingsBeatEveryEightFrames)
{
	BuildButterfly(100, 80);
	std::vector<int> frames;
	for (int t = 1; t <= 48; ++t) {
		Tick();
		EXPECT_EQ(Shadow().u, Body().u);
		EXPECT_EQ(Shadow().v, 120);
		frames.push_back((Body().u - 64) / 8);
	}
	// Counted 1 to 30 while appearing, then from 0 again.
	for (int t = 1; t <= 48; ++t) {
		const int nCount = t <= 30 ? t : t - 31;
		// The count restarts when the butterfly shows, but the picture does not. At t = 30 it is
		// 30 / 8 % 2 = 1, and at t = 31 the count is 0 and the leading 1 keeps picture 1. So that
		// picture lasts from t = 24 to 38, and picture 0 returns at t = 39, where the count is 8.
		const int nExpected = t <= 30 ? nCount / 8 % 2 : (1 + nCount / 8) % 2;
		EXPECT_EQ(frames[t - 1], nExpected) << t;
	}
}

TEST_F(ButterflyTest, OutOfViewItTurnsAtEveryMove)
{
	BuildButterfly(400, 300);
	// Down-left turns up-right, up-right down-right, down-right up-left, up-left down-left.
	const std::vector<std::pair<int, int>> PATH = {{401, 299}, {402, 300}, {401, 299}, {400, 300}, {401, 299}};
	// Ten ticks give five moves at the drifting speed of one per two frames. Four turns close the
	// circle, so the fourth move is back at (400, 300).
	std::vector<std::pair<int, int>> path;
	for (int t = 1; t <= 10; ++t) {
		Tick();
		if (t % 2 == 0) path.push_back(At());
	}
	EXPECT_EQ(path, PATH);
}

TEST_F(ButterflyTest, TheHeroAndItsAttacksPassThroughIt)
{
	BuildButterfly(100, 80);
	TestArea cBody(90, 60, 20, 40, HITGROUP_PLAYER, 0);
	TestArea cSword(90, 60, 20, 40, HITGROUP_ATTACK, HITKIND_SWORD | HITKIND_FIRE);
	Ticks(30);
	EXPECT_EQ(At(), std::make_pair(85, 95));
	// Without this check the test could pass with areas that never met; the undisturbed position
	// above would then prove nothing.
	EXPECT_EQ(cSword.cArea.nHit & HitFrom(HITGROUP_NEUTRAL), HitFrom(HITGROUP_NEUTRAL));  // touched all the while
	EXPECT_EQ(cSword.cArea.nKindRecv & ~HITKIND_SHOTSTOP, 0u);  // it hurts nothing
}

TEST_F(ButterflyTest, ALineMakesItAndAFullSpritePoolLeavesNothing)
{
	BuildWith(HERO_AWAY, {"@EFFECT BUTTERFLY 100 80 0"});
	EXPECT_EQ(LayerOf(Effect(), SHADOW_LAYER).mapSprites.size(), 1u);
	CProcess* pEffect = Effect();
	const int nTasks = pEffect->cTaskPool.GetLiveCount();
	std::vector<CMapSprite*> taken;
	{
		// One sprite is left free, so the body gets it and the shadow fails. That the count is 1
		// again after Create shows that the body was given back too.
		CContextScope scope(pEffect);
		while (pEffect->cSpriteMgr.GetFreeCount() > 1) taken.push_back(pEffect->cSpriteMgr.Create<CMapSprite>());
		CAssertCapture asserts;
		CButterfly::Create(100, 80, 0);  // a body, and no shadow
		EXPECT_GT(asserts.Count(), 0u);
		EXPECT_EQ(pEffect->cSpriteMgr.GetFreeCount(), 1);
		for (CMapSprite* p : taken) pEffect->cSpriteMgr.Release(p);
	}
	// The tick comes before the count so that a task left behind by the failed butterfly would
	// show. nTasks already includes the one made by the line.
	Tick();
	EXPECT_EQ(pEffect->cTaskPool.GetLiveCount(), nTasks);
}

}  // namespace
