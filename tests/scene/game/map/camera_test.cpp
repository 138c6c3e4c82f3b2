/*
 * Drives the camera through its following, lagging and timed-move modes and compares the scroll,
 * centre and view matrix with worked-out values. A test places the hero through gAPPWORK.PlayerX
 * and PlayerY, selects a mode and runs frames, since the camera's results are read after a frame.
 * For timed moves, RunFrames records the centre after each frame and ExpectMove checks that record
 * against a straight blend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "libimgp/mat44.h"
#include "libimgp/render3d.h"
#include "tests/fixtures/mapprocess.h"

namespace {

using CameraTest = MapProcessTest;

struct Centre {
	int32_t x, y;
};

Centre CentreNow()
{
	return {GetCameraCenterX(), GetCameraCenterY()};
}

// Where the renderer's view puts a world point, in camera space.
Vec3 InView(const Vec3& world)
{
	Vec3 out;
	MatTransformPoint(&out, &world, &GetRender3D()->GetView());
	return out;
}

TEST_F(CameraTest, FollowingKeepsTheHeroAtTheCentreWithinTheMap)
{
	// The scroll is the hero less (80, 60), held to 0..1424 on x and 0..1456 on y: 400 - 80 = 320,
	// while 1590 - 80 = 1510 is cut to 1424. In the last case a plain 32-bit subtraction of 80
	// would overflow, so the clamp has to hold there too.
	struct Case {
		int32_t x, y;
		int32_t scrollX, scrollY;
	} cases[] = {{400, 300, 320, 240}, {80, 60, 0, 0}, {10, 10, 0, 0}, {1590, 1590, 1424, 1456}, {-2147483647, 2147483647, 0, 1456}};
	for (const Case& c : cases) {
		gAPPWORK.PlayerX = c.x;
		gAPPWORK.PlayerY = c.y;
		Frame();
		EXPECT_EQ(GetMapScrollX(), c.scrollX) << c.x << "," << c.y;
		EXPECT_EQ(GetMapScrollY(), c.scrollY) << c.x << "," << c.y;
		EXPECT_EQ(MapT.GetScrollX(), c.scrollX);
	}
}

TEST_F(CameraTest, TheViewLooksDownAtTheClampedCentre)
{
	// A hero at (0, 0) gives scroll (0, 0), whose centre is (80, 60).
	struct Case {
		int32_t x, y;    // the hero
		int32_t cX, cY;  // the centre the view shows
	} cases[] = {{400, 300, 400, 300}, {0, 0, 80, 60}};
	for (const Case& c : cases) {
		gAPPWORK.PlayerX = c.x;
		gAPPWORK.PlayerY = c.y;
		Frame();
		const Vec3 target(PixelToWorldX((float)c.cX), 0.0f, PixelToWorldZ((float)c.cY));
		const Vec3 onAxis = InView(target);
		EXPECT_NEAR(onAxis.x, 0.0f, 1e-4f);
		EXPECT_NEAR(onAxis.y, 0.0f, 1e-4f);
		// The eye stands 20 above the target and 4 back on z, so the target lies straight ahead at
		// the root of 416, about 20.4. The eye itself must map to the origin of camera space.
		EXPECT_NEAR(onAxis.z, std::sqrt(20.0f * 20.0f + 4.0f * 4.0f), 1e-4f);
		const Vec3 eye = InView(Vec3(target.x, 20.0f, target.z - 4.0f));
		EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
		EXPECT_NEAR(eye.y, 0.0f, 1e-4f);
		EXPECT_NEAR(eye.z, 0.0f, 1e-4f);
		// World +x is screen right.
		EXPECT_GT(InView(Vec3(target.x + 1.0f, 0.0f, target.z)).x, 0.5f);
	}
	// A pixel is 0.1 world units on x and -0.1333 on z, so z falls as the map's y grows.
	EXPECT_FLOAT_EQ(PixelToWorldX(400.0f), 40.0f);
	EXPECT_FLOAT_EQ(PixelToWorldZ(300.0f), 300.0f * -0.1333f);
}

TEST_F(CameraTest, TheLaggingCameraStepsOnePixelAnAxisAFrame)
{
	ViewAt(300, 200);  // centre (380, 260)
	Frame();
	SetCameraFollowLag();
	gAPPWORK.PlayerX = 383;
	gAPPWORK.PlayerY = 255;
	// The axes step independently: x needs three frames from 380 to 383 and then waits while y
	// takes five from 260 to 255. The sixth entry shows that the camera rests there.
	const Centre expected[] = {{381, 259}, {382, 258}, {383, 257}, {383, 256}, {383, 255}, {383, 255}};
	for (const Centre& e : expected) {
		Frame();
		EXPECT_EQ(CentreNow().x, e.x);
		EXPECT_EQ(CentreNow().y, e.y);
	}
}

// Runs n frames and gives the centre after each.
std::vector<Centre> RunFrames(int n)
{
	std::vector<Centre> centres;
	for (int i = 0; i < n; ++i) {
		MapProcessTest::Frame();
		centres.push_back(CentreNow());
	}
	return centres;
}

// The centres go from a to b in exactly 30 frames, each frame the truncated
// blend, and then stay at b.
void ExpectMove(const std::vector<Centre>& centres, Centre a, Centre b)
{
	// Guards the fixed index 28 and leaves frames at rest to check. A failed ASSERT returns from
	// this helper only, so the calling test goes on.
	ASSERT_GE(centres.size(), 32u);
	float t = 0.0f;
	for (size_t i = 0; i < centres.size(); ++i) {
		// The tolerance of one pixel allows for truncation: from 200 to 400 the first frame blends
		// to 206.67 and the centre may read 206.
		t = std::min(t + 1.0f / 30.0f, 1.0f);
		EXPECT_NEAR(centres[i].x, a.x + (b.x - a.x) * t, 1.0) << i;
		EXPECT_NEAR(centres[i].y, a.y + (b.y - a.y) * t, 1.0) << i;
	}
	// Index 28 is the 29th frame, where t is 29/30: a move from 200 to 400 has come to about 393.
	EXPECT_FALSE(centres[28].x == b.x && centres[28].y == b.y) << "not before the 30th frame";
	for (size_t i = 29; i < centres.size(); ++i) {
		EXPECT_EQ(centres[i].x, b.x) << i;
		EXPECT_EQ(centres[i].y, b.y) << i;
	}
}

TEST_F(CameraTest, AMoveTakesThirtyFramesAndReturns)
{
	ViewAt(120, 90);  // centre (200, 150)
	Frame();
	SetCameraMoveTo(400, 300);
	gAPPWORK.PlayerX = 1000;  // the hero no longer matters
	ExpectMove(RunFrames(35), {200, 150}, {400, 300});
	CameraReturn();
	ExpectMove(RunFrames(35), {400, 300}, {200, 150});
	// Back to the hero: from where the last move ended.
	gAPPWORK.PlayerX = 600;
	// The goal must lie within the centre's range, 80..1504 and 60..1516, or the clamp would keep
	// ExpectMove from seeing the exact end.
	gAPPWORK.PlayerY = 500;
	CameraReturnToPlayer();
	ExpectMove(RunFrames(35), {200, 150}, {600, 500});
}

TEST_F(CameraTest, ReturnsActOnTheLastMoveWithoutSelectingIt)
{
	ViewAt(120, 90);
	Frame();
	SetCameraMoveTo(400, 300);
	RunFrames(30);
	// Following is selected again before CameraReturn, so the return may act on the finished move
	// but must not take the centre away from the hero.
	SetCameraFollow();
	gAPPWORK.PlayerX = 700;
	gAPPWORK.PlayerY = 600;
	CameraReturn();
	Frame();
	EXPECT_EQ(CentreNow().x, 700) << "still following";
	SetCameraMoveTo(800, 700);  // starts from the followed centre
	ExpectMove(RunFrames(32), {700, 600}, {800, 700});
}

TEST_F(CameraTest, FarMoveEndsOnlyReachTheEdgeOfTheMap)
{
	ViewAt(0, 0);
	Frame();
	// Ends at opposite extremes test both clamps at once; 31 frames outlast the move.
	SetCameraMoveTo(2147483647, -2147483647);
	const std::vector<Centre> centres = RunFrames(31);
	EXPECT_EQ(centres.back().x, MAP_SCROLL_X_MAX + 80);
	EXPECT_EQ(centres.back().y, 60);
}

TEST_F(CameraTest, AFixedLocalViewHoldsEveryMode)
{
	// The fixed scroll is 16 times the first two arguments: 20 * 16 = 320 and 10 * 16 = 160.
	SetLocalView(20, 10, 29, 17);  // minimum = maximum = (320, 160)
	Frame();
	// A copy taken in follow mode; later modes are compared with it element by element and without
	// tolerance, so the slightest drift fails.
	const Mat44 view = GetRender3D()->GetView();
	auto expectFixed = [&](const char* pMode) {
		EXPECT_EQ(GetMapScrollX(), 320) << pMode;
		EXPECT_EQ(GetMapScrollY(), 160) << pMode;
		for (int r = 0; r < 4; ++r)
			for (int c = 0; c < 4; ++c) EXPECT_EQ(GetRender3D()->GetView().m[r][c], view.m[r][c]) << pMode;
	};
	expectFixed("follow");
	gAPPWORK.PlayerX = 900;
	Frame();
	expectFixed("follow");
	SetCameraFollowLag();
	RunFrames(5);
	expectFixed("lag");
	SetCameraMoveTo(0, 0);
	RunFrames(31);
	expectFixed("move");
}

}  // namespace
