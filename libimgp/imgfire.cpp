#include "libimgp/imgfire.h"

#include "libimgp/blit8.h"
#include "libimgp/firepalette.h"
#include "libimgp/warparea.h"
#include "system/gosassert.h"
#include "system/random.h"

namespace {

constexpr int FIRE_MIN_W = 9;
constexpr uint32_t FIRE_MIN_H = 30;
constexpr int FIRE_HOT_RUNS = 25, FIRE_HOT_RUN_LEN = 8;
constexpr int FIRE_COLD_SPOTS = 10, FIRE_SPARKS = 10, FIRE_SPOT_LEN = 2;
constexpr int FIRE_SPARK_ROWS = 30;

void SetRun(uint8_t* pRow, int nX, int nLen, uint8_t nHeat)
{
	for (int i = 0; i < nLen; ++i) pRow[nX + i] = nHeat;
}

// Seeds the source's lower rows, then each pixel above the bottom row takes
// the average of itself, its left and right neighbours and the pixel below,
// less one. The rows run through the buffer as one line.
void Burn(CImage8& src, CImage8& dst)
{
	const int nW = src.GetWidth(), nH = (int)src.GetHeight();
	uint8_t* pS = src.GetBits();
	uint8_t* pBottom = src.GetLine((uint32_t)nH - 1);
	for (int i = 0; i < FIRE_HOT_RUNS; ++i)
		SetRun(pBottom, GetRandom() % (nW - FIRE_HOT_RUN_LEN), FIRE_HOT_RUN_LEN, 255);
	for (int i = 0; i < FIRE_COLD_SPOTS; ++i) SetRun(pBottom, GetRandom() % (nW - FIRE_SPOT_LEN), FIRE_SPOT_LEN, 0);
	for (int i = 0; i < FIRE_SPARKS; ++i) {
		const int nRow = nH - 1 - GetRandom() % FIRE_SPARK_ROWS;
		SetRun(src.GetLine((uint32_t)nRow), GetRandom() % (nW - FIRE_SPOT_LEN), FIRE_SPOT_LEN, 255);
	}
	uint8_t* pD = dst.GetBits();
	const int nAbove = nW * (nH - 1);
	for (int i = 0; i < nW; ++i) pD[nAbove + i] = pBottom[i];
	for (int p = 0; p < nAbove; ++p) {
		const int nLeft = p > 0 ? pS[p - 1] : 0;  // nothing left of the first pixel
		const int v = ((pS[p + nW] + nLeft + pS[p] + pS[p + 1]) >> 2) - 1;
		pD[p] = (uint8_t)(v > 0 ? v : 0);
	}
}

}  // namespace

CImgFire::CImgFire() : nIndex_(0), pPalette_(GetFirePalette(FIRE_PALETTE_FIRE)) {}

int CImgFire::Create(int32_t nWidth, uint32_t nHeight)
{
	const bool bFits = nWidth >= FIRE_MIN_W && nHeight >= FIRE_MIN_H;
	GOS_ASSERT(nWidth > 8 && nHeight >= 30);
	if (!bFits) return 0;
	return aImage_[0].Create(nWidth, nHeight) && aImage_[1].Create(nWidth, nHeight) ? 1 : 0;
}

void CImgFire::Step()
{
	const CImage8& a = aImage_[0];
	if (a.GetWidth() < FIRE_MIN_W || a.GetHeight() < FIRE_MIN_H || !SameSize(&a, &aImage_[1])) return;
	nIndex_ ^= 1;
	Burn(aImage_[nIndex_], aImage_[1 - nIndex_]);
}

int CImgFire::Draw(CImage32* pDst, int32_t x, int32_t y) const
{
	return CopyPal8To32(pDst, x, y, &aImage_[0], pPalette_);
}
