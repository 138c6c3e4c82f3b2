/*
 * Magnifies a disc by copying pixels whose source positions come from a table built once.
 * MakeTable pulls each offset toward the centre as a spherical bulge would, and Apply adds the
 * offsets to the square's corner in 64 bits, so that InsideImage judges the true position before
 * it is narrowed.
 */
#include "libimgp/imglens.h"

#include <cmath>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"

namespace {

constexpr int LENS_RADIUS = LENS_SIZE / 2;
constexpr int LENS_DEPTH = 20;
// Real offsets stay below 96, so 255 can't be mistaken for one.
constexpr uint8_t LENS_OUTSIDE = 255;

// Source offsets (x, y) inside the square, [row][column].
struct LensTable {
	uint8_t aEntry[LENS_SIZE][LENS_SIZE][2];
};

LensTable MakeTable()
{
	LensTable t;
	const int r2Rim = LENS_RADIUS * LENS_RADIUS;
	const int nLimit = (int)std::sqrt((float)(r2Rim - LENS_DEPTH * LENS_DEPTH));
	for (int dy = -LENS_RADIUS; dy < LENS_RADIUS; ++dy)
		for (int dx = -LENS_RADIUS; dx < LENS_RADIUS; ++dx) {
			uint8_t* pEntry = t.aEntry[dy + LENS_RADIUS][dx + LENS_RADIUS];
			const int r2 = dx * dx + dy * dy;
			// With nLimit 43, r2 is at most 1848 past this test, so z is at least 21 and the
			// divisions below never meet 0.
			if (r2 >= nLimit * nLimit) {
				pEntry[0] = pEntry[1] = LENS_OUTSIDE;
				continue;
			}
			const int z = (int)std::sqrt((float)(r2Rim - r2));
			// At dx 30, dy 0, z is 37 and 17 * 30 / 37 gives 13, so column 78 shows column 65.
			pEntry[0] = (uint8_t)(dx - (z - LENS_DEPTH) * dx / z + LENS_RADIUS);
			pEntry[1] = (uint8_t)(dy - (z - LENS_DEPTH) * dy / z + LENS_RADIUS);
		}
	return t;
}

// Built at the first frame that needs it.
const LensTable& Table()
{
	static const LensTable table = MakeTable();
	return table;
}

}  // namespace

CImgLens gImgLens;

void CImgLens::Apply(CImage32* pDst, int32_t x, int32_t y, const CImage32* pSrc) const
{
	const LensTable& t = Table();
	for (int i = 0; i < LENS_SIZE; ++i)
		for (int j = 0; j < LENS_SIZE; ++j) {
			const int64_t nDstX = (int64_t)x + j, nDstY = (int64_t)y + i;
			const uint8_t* pEntry = t.aEntry[i][j];
			if (!InsideImage(pDst, nDstX, nDstY) || pEntry[0] == LENS_OUTSIDE) continue;
			const int64_t nSrcX = (int64_t)x + pEntry[0], nSrcY = (int64_t)y + pEntry[1];
			if (!InsideImage(pSrc, nSrcX, nSrcY)) continue;
			Row32(pDst, (int32_t)nDstY)[nDstX] = Row32(pSrc, (int32_t)nSrcY)[nSrcX];
		}
}
