#pragma once

#include <gtest/gtest.h>

#include "libimgp/mat44.h"

// Each coordinate of a within fTolerance of b's.
inline void ExpectNear(const Vec3& a, const Vec3& b, float fTolerance = 1e-5f)
{
	EXPECT_NEAR(a.x, b.x, fTolerance);
	EXPECT_NEAR(a.y, b.y, fTolerance);
	EXPECT_NEAR(a.z, b.z, fTolerance);
}
