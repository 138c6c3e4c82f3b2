#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/game/enemies/monsring.h"

namespace {

// The step and the end give the count: summed in single precision, a full
// turn of eighths would give a ninth point on the first, so the masks' ring
// ends a little over seven eighths.
TEST(MonsRing, TheStepAndTheEndGiveTheCount)
{
	const struct {
		float fStep, fEnd;
		int nPoints;
	} CASES[] = {
		{0.39269909f, MONS_RING_TURN, 16},
		{0.62831853f, MONS_RING_TURN, 10},
		{0.78539819f, 5.4977875f, 8},
		{0.78539819f, MONS_RING_TURN, 9},
	};
	for (const auto& c : CASES) {
		std::vector<float> angles;
		ForEachMonsRingAngle(c.fStep, c.fEnd, [&](float a) { angles.push_back(a); });
		EXPECT_EQ((int)angles.size(), c.nPoints) << c.fStep;
		EXPECT_EQ(angles.front(), 0.0f);
		EXPECT_LT(angles.back(), c.fEnd);
	}
}

}  // namespace
