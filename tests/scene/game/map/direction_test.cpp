/*
 * Runs the direction helpers over tables of inputs and expected results, from held keys to turning
 * sides, spans and distances. Eight-way numbers start with 0 at right and go clockwise on a screen
 * whose y grows downward, so 2 is down and 6 is up. Four-way numbers are 0 down, 1 up, 2 left and
 * 3 right. The pad test works through the shared gInputMap and leaves it with no key held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/keystate.h"
#include "scene/game/map/direction.h"
#include "system/control/inputmap.h"
#include "system/random.h"
#include "tests/fixtures/fakeinput.h"

namespace {

TEST(DirectionTest, HeldPadAsDirection)
{
	CFakeInput fake;
	struct Case {
		std::vector<int> keys;
		int nDir8, nVec;
	};
	// With no key held both results are -1. On a diagonal the four-way result takes the vertical
	// key: right and down give 0, down.
	const Case cases[] = {
		{{}, -1, -1},
		{{VKEY_RIGHT}, 0, 3},
		{{VKEY_RIGHT, VKEY_DOWN}, 1, 0},
		{{VKEY_DOWN}, 2, 0},
		{{VKEY_LEFT, VKEY_DOWN}, 3, 0},
		{{VKEY_LEFT}, 4, 2},
		{{VKEY_LEFT, VKEY_UP}, 5, 1},
		{{VKEY_UP}, 6, 1},
		{{VKEY_RIGHT, VKEY_UP}, 7, 1},
		{{VKEY_LEFT, VKEY_RIGHT}, 4, 2},            // left is tested first
		{{VKEY_UP, VKEY_DOWN, VKEY_RIGHT}, 7, 1},
		{{VKEY_UP, VKEY_DOWN}, 6, 1},
		{{VKEY_LEFT, VKEY_RIGHT, VKEY_DOWN}, 1, 0},  // right and down before left and down
	};
	for (const Case& c : cases) {
		fake.ReleaseAll();
		for (int nKey : c.keys) fake.Press(nKey);
		// The presses must be in place before Update, as the pad functions are read after it.
		gInputMap.Update();
		EXPECT_EQ(c.nDir8, PadToDir8()) << c.keys.size() << " keys, first " << (c.keys.empty() ? 0 : c.keys[0]);
		EXPECT_EQ(c.nVec, PadToVec()) << c.keys.size() << " keys, first " << (c.keys.empty() ? 0 : c.keys[0]);
	}
	fake.ReleaseAll();
	gInputMap.Update();
}

TEST(DirectionTest, ConversionsAndOpposites)
{
	struct Dir8Case {
		int nDir8, nVec, nOpposite;
	};
	// Here a diagonal becomes its horizontal side, unlike in PadToVec: 1, down-right, gives 3,
	// right. An opposite is four steps on, so 5 gives 1. Numbers outside 0..7 convert to 0 and
	// have the opposite -1.
	const Dir8Case dir8[] = {
		{0, 3, 4}, {1, 3, 5}, {2, 0, 6}, {3, 2, 7}, {4, 2, 0}, {5, 2, 1}, {6, 1, 2}, {7, 3, 3},
		{-1, 0, -1}, {8, 0, -1},
	};
	for (const Dir8Case& c : dir8) {
		EXPECT_EQ(c.nVec, Dir8ToVec(c.nDir8)) << c.nDir8;
		EXPECT_EQ(c.nOpposite, Dir8Opposite(c.nDir8)) << c.nDir8;
	}
	struct VecCase {
		int nVec, nDir8, nOpposite;
	};
	// Opposites pair 0 with 1 and 2 with 3; numbers outside 0..3 convert to 2, down, and have no
	// opposite.
	const VecCase vec[] = {{0, 2, 1}, {1, 6, 0}, {2, 4, 3}, {3, 0, 2}, {-1, 2, -1}, {4, 2, -1}};
	for (const VecCase& c : vec) {
		EXPECT_EQ(c.nDir8, VecToDir8(c.nVec)) << c.nVec;
		EXPECT_EQ(c.nOpposite, VecOpposite(c.nVec)) << c.nVec;
	}
}

TEST(DirectionTest, DirectionBetweenPoints)
{
	struct Case {
		int32_t x1, y1, x2, y2;
		int nDir;
	};
	// Each direction covers 45 degrees around its axis, so the change comes at 22.5 degrees. Equal
	// points give 2, down.
	const Case cases[] = {
		{10, 0, 0, 0, 0}, {0, 10, 0, 0, 2}, {0, -10, 0, 0, 6}, {5, 5, 5, 5, 2},
		{-10, 4, 0, 0, 4},    // 21.8 degrees below the left axis
		{-10, 5, 0, 0, 3},    // 26.6 degrees
		{10, 4, 0, 0, 0}, {10, 5, 0, 0, 1}, {10, -4, 0, 0, 0}, {10, -5, 0, 0, 7},
		{4, 10, 0, 0, 2},     // 68.2 degrees, past 67.5
		{4, -10, 0, 0, 6}, {5, -10, 0, 0, 7},
		{-5, -10, 0, 0, 5}, {-4, -10, 0, 0, 6}, {-4, 10, 0, 0, 2}, {-5, 10, 0, 0, 3},
		{110, 100, 100, 100, 0}, {100, 90, 100, 100, 6},  // seen from the second point
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.nDir, DirFromPoints(c.x1, c.y1, c.x2, c.y2)) << c.x1 << "," << c.y1 << " from " << c.x2 << ","
																 << c.y2;
}

TEST(DirectionTest, VectorsAndSides)
{
	InitDirTables();
	ResetRandom();
	const int nDir = GetRandomN(DIR8_MAX);
	// The second reset makes RandomDirVector draw the same number as GetRandomN did above, so nDir
	// names the expected angle.
	ResetRandom();
	const CVec2 v = RandomDirVector();
	EXPECT_FLOAT_EQ(std::cos(gDirAngle[nDir]), v.x);
	EXPECT_FLOAT_EQ(std::sin(gDirAngle[nDir]), v.y);

	// (x, y) becomes (y, -x).
	const CVec2 p = Perpendicular(3, -2);
	EXPECT_FLOAT_EQ(-2, p.x);
	EXPECT_FLOAT_EQ(-3, p.y);

	struct Case {
		CVec2 cHeading, cTarget;
		int nSide;
	};
	// The side has the sign of heading.y * target.x - heading.x * target.y: for (0, 2) and (0.15,
	// 9) that is 0.3, so 1. A target almost straight behind also gives 0.
	const Case cases[] = {
		{{1, 0}, {0, 1}, -1},     // heading right, target below
		{{1, 0}, {0, -1}, 1},
		{{1, 0}, {5, 0}, 0},      // ahead
		{{1, 0}, {-5, 0.1f}, 0},  // inside the dead zone
		{{1, 0}, {-5, 0.3f}, -1},
		{{0, 1}, {1, 0}, 1},      // heading down, target to the right
		{{0, 2}, {0.15f, 9}, 1},  // the target is not normalised
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.nSide, TurnSide(c.cHeading, c.cTarget)) << c.cTarget.x << "," << c.cTarget.y;
}

TEST(DirectionTest, SpansAndDistance)
{
	struct Case {
		int32_t a, la, b, lb;
		int nExpect;
	};
	// Spans exclude their end: 0..3 and 4..7 only touch. An empty span inside another still
	// overlaps it, as at 2, but not at its end, 4.
	const Case cases[] = {
		{0, 4, 3, 4, 1}, {0, 4, 4, 4, 0}, {3, 4, 0, 4, 1}, {2, 0, 0, 4, 1}, {4, 0, 0, 4, 0}, {-3, 2, -2, 1, 1},
	};
	for (const Case& c : cases) EXPECT_EQ(c.nExpect, IsSpanOverlap(c.a, c.la, c.b, c.lb)) << c.a << "," << c.b;
	// 12 is the longer side plus half the shorter, 10 + 4 / 2, not the true length of about 10.8.
	EXPECT_EQ(12, DistanceBetween(0, 0, 10, 4));
	EXPECT_EQ(12, DistanceBetween(10, 4, 0, 0));
	EXPECT_EQ(0, DistanceBetween(7, 7, 7, 7));
}

}  // namespace
