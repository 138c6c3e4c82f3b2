/*
 * Draws a tunnel by looking up a depth and an angle for each pixel and using them, shifted by u
 * and v, as the source column and row. Create only records the sizes and marks the table stale;
 * the first drawing after it pays for FillTable. Create must succeed before anything is drawn,
 * since the sizes start at 0.
 */
#include "libimgp/imgtunnel.h"

#include <cmath>
#include <numbers>

#include "libimgp/blitframe.h"
#include "libimgp/image.h"
#include "system/gosassert.h"

namespace {

// Depth and angle, [y][x] so that rows are read in order.
uint8_t gTunnelTable[TUNNEL_MAX][TUNNEL_MAX][2];

uint8_t LowByte(float v)
{
	// Keeps the low byte, so 300 becomes 44 and the pattern repeats down the tunnel.
	return (uint8_t)(TruncSat(v) & 0xFF);
}

}  // namespace

CImgTunnel gImgTunnel;

int CImgTunnel::Create(int32_t nWidth, int32_t nHeight, int32_t nScale, int32_t nDepthFactor)
{
	if (!GOS_VERIFY(nWidth > 0 && nWidth <= TUNNEL_MAX && nHeight > 0 && nHeight <= TUNNEL_MAX)) return 0;
	nWidth_ = nWidth;
	nHeight_ = nHeight;
	nDepthScale_ = (int32_t)((int64_t)nHeight * nScale);
	nDepthFactor_ = nDepthFactor;
	bTableFilled_ = false;
	return 1;
}

void CImgTunnel::FillTable() const
{
	const float fF = (float)nDepthScale_, fHalfF = (float)(nDepthScale_ / 2);
	const float hw = (float)(nWidth_ / 2), hh = (float)(nHeight_ / 2);
	const float fPi = std::numbers::pi_v<float>;
	for (float gy = -hh; gy < hh; gy += 1.0f)
		for (float gx = -hw; gx < hw; gx += 1.0f) {
			const float o = gx * gx + gy * gy;
			uint8_t* pEntry = gTunnelTable[(int)(gy + hh)][(int)(gx + hw)];
			// The centre has no distance to divide by, so it gets a fixed entry.
			if (o == 0.0f) {
				pEntry[0] = pEntry[1] = 0;
				continue;
			}
			pEntry[0] = LowByte(fF / std::sqrt(o) * (float)nDepthFactor_);
			// atan2 / pi runs from -1 to 1, which this moves to 0 .. nDepthScale_: with a scale of
			// 120, straight right gives 60 and straight up 30.
			pEntry[1] = LowByte(std::atan2(gy, gx) / fPi * fHalfF + fHalfF);
		}
	bTableFilled_ = true;
}

// Every table value wraps the same way for a given offset, so the wrap is
// worked out once per value rather than once per pixel.
template <class F>
void CImgTunnel::EachPixel(int32_t u, int32_t v, F fPixel) const
{
	if (!bTableFilled_) FillTable();
	int32_t aDepth[256], aAngle[256];
	for (int n = 0; n < 256; ++n) {
		// The sum is formed in 64 bits and then cut to 16, so it may turn negative before the
		// wrap: u = 32760 and n = 8 give -32768.
		aDepth[n] = WrapMod((int16_t)(n + (int64_t)u), nWidth_);
		aAngle[n] = WrapMod((int16_t)(n + (int64_t)v), nHeight_);
	}
	for (int32_t i = 0; i < nHeight_; ++i)
		for (int32_t j = 0; j < nWidth_; ++j) {
			const uint8_t* pEntry = gTunnelTable[i][j];
			fPixel(j, i, aDepth[pEntry[0]], aAngle[pEntry[1]]);
		}
}

int CImgTunnel::Apply(CImage32* pDst, const CImage32* pSrc, int32_t u, int32_t v) const
{
	const auto fCovers = [this](const CImage* p) {
		return p->GetWidth() >= nWidth_ && (int32_t)p->GetHeight() >= nHeight_;
	};
	// Both images are checked before the first write; the loop itself has no bounds test, and the
	// wrapped offsets can reach across the whole area of the source.
	if (!fCovers(pDst) || !fCovers(pSrc)) return 0;
	EachPixel(u, v, [&](int32_t j, int32_t i, int32_t e, int32_t f) { Row32(pDst, i)[j] = Row32(pSrc, f)[e]; });
	return 1;
}

void CImgTunnel::ApplyAt(CImage32* pDst, int32_t dstX, int32_t dstY, const CImage32* pSrc, int32_t srcX,
	int32_t srcY, int16_t u, int16_t v) const
{
	EachPixel(u, v, [&](int32_t j, int32_t i, int32_t e, int32_t f) {
		// 64-bit sums keep places near the int32_t limits from overflowing before the tests.
		const int64_t dx = (int64_t)dstX + j, dy = (int64_t)dstY + i, sx = (int64_t)srcX + e, sy = (int64_t)srcY + f;
		// Leaves the lambda only, so the loop goes on with the next pixel.
		if (!InsideImage(pDst, dx, dy) || !InsideImage(pSrc, sx, sy)) return;
		Row32(pDst, (int32_t)dy)[dx] = Row32(pSrc, (int32_t)sy)[sx];
	});
}
