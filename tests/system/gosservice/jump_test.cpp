/*
 * Steps a hop frame by frame and checks heights, landing frames and bounces against values worked
 * out by hand. Move lowers the speed by gravity and then adds it to the height; when it returns
 * false the hop has landed, and Bound either starts a rebound or ends the hop. RunHop plays that
 * loop for the tests, which then compare the recorded landings. Heights are compared exactly where
 * the numbers are sums of quarters, which a float holds without rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "system/gosservice/jump.h"

namespace {
struct Landing {
	int nFrame;
	bool bBound;
};

// Runs the callers' frame step until the hop is over; records every landing.
std::vector<Landing> RunHop(CJump& jump, std::vector<float>* pHeights = nullptr, int nFrameMax = 1000)
{
	std::vector<Landing> landings;
	// Frames count from 1, so the height after frame n is at index n - 1. The upper limit keeps a
	// hop that never ends from hanging the test.
	for (int nFrame = 1; nFrame <= nFrameMax; nFrame++) {
		bool bFlying = jump.Move();
		if (pHeights) pHeights->push_back(jump.GetHeight());
		if (bFlying) continue;
		bool bBound = jump.Bound();
		landings.push_back({nFrame, bBound});
		if (!bBound) break;
	}
	return landings;
}
}

TEST(Jump, HopLandsThreeTimes)
{
	CJump jump;
	jump.Start(2.0f);
	std::vector<float> heights;
	std::vector<Landing> landings = RunHop(jump, &heights);
	ASSERT_EQ(landings.size(), 3u);
	// With gravity 0.25 the height after n frames is 2n - n(n + 1) / 8: 0 at frame 15 and -2 at
	// 16, which lands and is set to 0. A rebound at speed 1 takes 8 frames in the same way, hence
	// 24 and 32.
	EXPECT_EQ(landings[0].nFrame, 16);
	EXPECT_EQ(landings[1].nFrame, 24);
	EXPECT_EQ(landings[2].nFrame, 32);
	EXPECT_TRUE(landings[0].bBound);
	EXPECT_TRUE(landings[1].bBound);
	EXPECT_FALSE(landings[2].bBound);
	EXPECT_EQ(heights[0], 1.75f);
	EXPECT_EQ(heights[14], 0.0f);  // frame 15: exactly 0 is still in the air
	EXPECT_EQ(heights[15], 0.0f);
	// Both rebounds start at half the launch speed and peak alike.
	EXPECT_EQ(heights[16], 0.75f);
	EXPECT_EQ(heights[19], 1.5f);
	EXPECT_EQ(heights[27], 1.5f);
	EXPECT_EQ(jump.GetHeight(), 0.0f);
}

TEST(Jump, SpeedAtOrBelowGravityLaunchesWithZero)
{
	// At 0.25 the first move would otherwise add exactly 0 and count as still flying. Landing on
	// frame 1 shows that the launch speed was set to 0, and half of that makes the rebounds just
	// as short.
	for (float fSpeed : {0.25f, 0.1f, 0.0f, -3.0f}) {
		CJump jump;
		jump.Start(fSpeed);
		std::vector<Landing> landings = RunHop(jump);
		ASSERT_EQ(landings.size(), 3u) << fSpeed;
		EXPECT_EQ(landings[0].nFrame, 1);
		EXPECT_EQ(landings[1].nFrame, 2);
		EXPECT_EQ(landings[2].nFrame, 3);
		EXPECT_FALSE(landings[2].bBound);
	}
}

TEST(Jump, FallSpeedIsLimited)
{
	CJump jump;
	jump.SetHeight(200.0f);
	float fPrev = jump.GetHeight();
	float fDropMax = 0.0f;
	while (jump.Move()) {
		float fDrop = fPrev - jump.GetHeight();
		// The slack covers rounding when two heights are subtracted. The landing step is not
		// measured, because it ends the loop.
		ASSERT_LE(fDrop, 3.48f + 1e-4f);
		fDropMax = std::max(fDropMax, fDrop);
		fPrev = jump.GetHeight();
	}
	EXPECT_NEAR(fDropMax, 3.48f, 1e-4f);
	// SetHeight leaves the speed alone, so the very first step falls at the full limit.
	jump.SetHeight(100.0f);
	ASSERT_TRUE(jump.Move());
	EXPECT_EQ(jump.GetHeight(), 100.0f - 3.48f);
}

TEST(Jump, StartKeepsHeightAndRestoresBounces)
{
	CJump jump;
	jump.SetHeight(10.0f);
	jump.Start(1.0f);
	EXPECT_EQ(jump.GetHeight(), 10.0f);
	ASSERT_TRUE(jump.Move());
	EXPECT_EQ(jump.GetHeight(), 10.75f);

	std::vector<Landing> landings = RunHop(jump);
	ASSERT_EQ(landings.size(), 3u);
	jump.Start(1.0f);
	EXPECT_EQ(RunHop(jump).size(), 3u);
}

TEST(Jump, BoundWhileRisingChangesNothing)
{
	CJump jump;
	jump.Start(2.0f);
	ASSERT_TRUE(jump.Move());
	// A call in mid-air must neither turn the speed round nor use up a bounce: the next step still
	// adds 1.5 and three landings remain.
	EXPECT_FALSE(jump.Bound());
	ASSERT_TRUE(jump.Move());
	EXPECT_EQ(jump.GetHeight(), 1.75f + 1.5f);
	EXPECT_EQ(RunHop(jump).size(), 3u);
}

TEST(Jump, GravityAndReset)
{
	CJump jump;
	jump.SetGravity(0.5f);
	jump.Start(2.0f);
	std::vector<Landing> landings = RunHop(jump);
	ASSERT_FALSE(landings.empty());
	// Gravity 0.5 brings the height to exactly 0 at frame 7 and below it at 8.
	EXPECT_EQ(landings[0].nFrame, 8);

	jump.SetHeight(5.0f);
	jump.Reset();
	EXPECT_EQ(jump.GetHeight(), 0.0f);
	jump.Start(2.0f);
	// Landing at 16 again shows that Reset also restores the default gravity.
	EXPECT_EQ(RunHop(jump)[0].nFrame, 16);
}

TEST(Jump, RestitutionSetsTheBouncesUntilReset)
{
	CJump jump;
	jump.SetRestitution(0.3f);
	jump.Start(2.0f);
	std::vector<float> heights;
	std::vector<Landing> landings = RunHop(jump, &heights);
	ASSERT_EQ(landings.size(), 3u);
	EXPECT_EQ(landings[0].nFrame, 16);
	// Rebound speed is 2.0 * 0.3 = 0.6. The heights run 0.35, 0.45, 0.30 and then below 0, so each
	// rebound takes 4 frames. The second does not shrink to 0.18.
	EXPECT_EQ(landings[1].nFrame, 20);
	EXPECT_EQ(landings[2].nFrame, 24);
	// Each rebound starts at 0.6 and peaks at 0.45.
	EXPECT_FLOAT_EQ(heights[16], 0.35f);
	EXPECT_FLOAT_EQ(heights[17], 0.45f);
	EXPECT_FLOAT_EQ(heights[21], 0.45f);

	jump.Reset();
	jump.Start(2.0f);
	heights.clear();
	RunHop(jump, &heights);
	EXPECT_EQ(heights[16], 0.75f) << "half the launch speed again";
}
