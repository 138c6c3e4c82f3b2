/*
 * Compares each fixed-point step table with a sign pattern times one axis length and one diagonal
 * length, then checks the angles.
 */
#include <gtest/gtest.h>

#include "system/gosservice/dirtables.h"

namespace {

TEST(DirTables, StepsInFixedPoint)
{
	InitDirTables();
	struct Table {
		const CDirStep* pSteps;
		int32_t nAxis, nDiag;
	};
	// The axis lengths equal 0.25, 0.40, 0.65, 0.90, 1.20 and 1.70 times 16384, cut to whole
	// numbers: 0.40 gives 6553.6, so 6553. The diagonals are those products times the square root
	// of one half, cut likewise.
	const Table tables[] = {
		{gDirStep025, 4096, 2896}, {gDirStep040, 6553, 4634}, {gDirStep065, 10649, 7530},
		{gDirStep090, 14745, 10426}, {gDirStep120, 19660, 13902}, {gDirStep170, 27852, 19694},
	};
	// Signs of dx and dy of each 8-way direction, clockwise on screen from +x.
	const int nSignX[DIR8_MAX] = {1, 1, 0, -1, -1, -1, 0, 1};
	const int nSignY[DIR8_MAX] = {0, 1, 1, 1, 0, -1, -1, -1};
	for (const Table& t : tables) {
		for (int d = 0; d < DIR8_MAX; ++d) {
			// Odd directions are the diagonals.
			const int32_t nSize = d % 2 ? t.nDiag : t.nAxis;
			EXPECT_EQ(nSignX[d] * nSize, t.pSteps[d].dx) << t.nAxis << " dir " << d;
			EXPECT_EQ(nSignY[d] * nSize, t.pSteps[d].dy) << t.nAxis << " dir " << d;
		}
	}
	// The factor is a quarter of pi, so direction 2 is a right angle.
	for (int d = 0; d < DIR8_MAX; ++d) EXPECT_EQ((float)d * 0.7853982f, gDirAngle[d]);
}

}  // namespace
