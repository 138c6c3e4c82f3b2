/*
 * Draws Shift-JIS text into a caller's pixel buffer with the selected font. TextOut decodes the
 * text to code points, measures them, turns the alignment into a pen start and a baseline, fills
 * the background if the mode is opaque, then draws glyph by glyph. GetTextExtent decodes and
 * measures the same way. Positions are 64-bit, and FillRect and DrawGlyph do the clipping.
 */
#include "platform/devicecontext.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/bitmap.h"
#include "platform/textcode.h"

namespace {

constexpr uint32_t ALIGN_HORZ_MASK = 6;
constexpr uint32_t ALIGN_VERT_MASK = 24;
constexpr int DEFAULT_DPI = 96;

// Code points of a Shift-JIS text; undecodable bytes become U+FFFD.
std::vector<uint32_t> DecodeSjis(const char* pText)
{
	const std::string utf8 = PlatformSjisToUtf8(pText);
	std::vector<uint32_t> out;
	for (size_t i = 0; i < utf8.size();) {
		const uint8_t c = static_cast<uint8_t>(utf8[i]);
		// The lead byte tells how many bytes follow, and the mask keeps its payload bits: 0xE3 has
		// 2 more, and 0x3F >> 2 is 0x0F, which leaves 3.
		const int nExtra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
		uint32_t cp = nExtra == 0 ? c : c & (0x3F >> nExtra);
		for (int k = 1; k <= nExtra && i + k < utf8.size(); ++k)
			cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
		out.push_back(cp);
		i += 1 + nExtra;
	}
	return out;
}

} // namespace

// A null buffer gets a size of 0 by 0, so clipping drops every write.
CDeviceContext::CDeviceContext(void* pBits, int32_t nWidth, int32_t nHeight, int32_t nPitch)
	: pBits_(static_cast<uint8_t*>(pBits)), nWidth_(pBits ? nWidth : 0), nHeight_(pBits ? nHeight : 0),
	  nPitch_(nPitch), pFont_(nullptr), nTextColor_(0), nBkColor_(0xFFFFFF), nBkMode_(BK_OPAQUE),
	  nAlign_(TEXT_ALIGN_LEFT | TEXT_ALIGN_TOP), nCharExtra_(0)
{
}

CFontFace* CDeviceContext::SelectFont(CFontFace* pFont)
{
	return std::exchange(pFont_, pFont);
}

uint32_t CDeviceContext::SetTextColor(uint32_t nColor)
{
	return std::exchange(nTextColor_, nColor);
}

uint32_t CDeviceContext::SetBkColor(uint32_t nColor)
{
	return std::exchange(nBkColor_, nColor);
}

int CDeviceContext::SetBkMode(int nMode)
{
	return std::exchange(nBkMode_, nMode);
}

uint32_t CDeviceContext::SetTextAlign(uint32_t nAlign)
{
	return std::exchange(nAlign_, nAlign);
}

int32_t CDeviceContext::SetTextCharacterExtra(int32_t nExtra)
{
	return std::exchange(nCharExtra_, nExtra);
}

bool CDeviceContext::GetTextMetrics(TextMetric* pMetrics) const
{
	if (!pFont_ || !pMetrics) return false;
	*pMetrics = pFont_->GetMetrics();
	return true;
}

// Needs a selected font. The extra spacing counts after the last character too: three advances of
// 10 with an extra of 2 give 36.
int64_t CDeviceContext::WidthOf(const std::vector<uint32_t>& cText)
{
	int64_t nWidth = 0;
	for (uint32_t cp : cText) nWidth += pFont_->GetGlyph(cp).nAdvance + nCharExtra_;
	return nWidth;
}

bool CDeviceContext::GetTextExtent(const char* pText, int32_t* pWidth, int32_t* pHeight)
{
	const bool bOk = pFont_ && pText;
	const int64_t nWidth = bOk ? WidthOf(DecodeSjis(pText)) : 0;
	// A negative character extra can bring the sum below zero, which is reported as 0.
	if (pWidth) *pWidth = static_cast<int32_t>(std::clamp<int64_t>(nWidth, 0, INT32_MAX));
	if (pHeight) *pHeight = bOk ? pFont_->GetMetrics().nHeight : 0;
	return bOk;
}

bool CDeviceContext::TextOut(int32_t x, int32_t y, const char* pText)
{
	if (!pFont_ || !pText) return false;
	const TextMetric& m = pFont_->GetMetrics();
	const std::vector<uint32_t> text = DecodeSjis(pText);
	const int64_t nWidth = WidthOf(text);

	int64_t nPen = x;
	// The whole field is compared because CENTER (6) contains the bit of RIGHT (2), as BASELINE
	// (24) does that of BOTTOM (8). A width of 41 centred on 100 starts at 80.
	if ((nAlign_ & ALIGN_HORZ_MASK) == TEXT_ALIGN_CENTER) nPen -= nWidth / 2;
	else if ((nAlign_ & ALIGN_HORZ_MASK) == TEXT_ALIGN_RIGHT) nPen -= nWidth;
	int64_t nBaseline = static_cast<int64_t>(y) + m.nAscent;
	if ((nAlign_ & ALIGN_VERT_MASK) == TEXT_ALIGN_BASELINE) nBaseline = y;
	else if ((nAlign_ & ALIGN_VERT_MASK) == TEXT_ALIGN_BOTTOM) nBaseline = static_cast<int64_t>(y) - m.nDescent;

	// Filled before the glyphs, which it would otherwise cover.
	if (nBkMode_ == BK_OPAQUE)
		FillRect(nPen, nBaseline - m.nAscent, nPen + nWidth, nBaseline + m.nDescent, PlatformColorToPixel(nBkColor_));
	const uint32_t nPixel = PlatformColorToPixel(nTextColor_);
	for (uint32_t cp : text) {
		const FontGlyph& g = pFont_->GetGlyph(cp);
		DrawGlyph(g, nPen, nBaseline, nPixel);
		nPen += g.nAdvance + nCharExtra_;
	}
	return true;
}

// The right and bottom edges are exclusive, and a rectangle with right at or before left paints
// nothing.
void CDeviceContext::FillRect(int64_t nLeft, int64_t nTop, int64_t nRight, int64_t nBottom, uint32_t nPixel)
{
	const int64_t x0 = std::max<int64_t>(nLeft, 0), x1 = std::min<int64_t>(nRight, nWidth_);
	const int64_t y0 = std::max<int64_t>(nTop, 0), y1 = std::min<int64_t>(nBottom, nHeight_);
	for (int64_t yy = y0; yy < y1; ++yy) {
		// The pitch counts bytes, so the row is found before the cast to pixel words.
		uint32_t* pRow = reinterpret_cast<uint32_t*>(pBits_ + yy * nPitch_);
		for (int64_t xx = x0; xx < x1; ++xx) pRow[xx] = nPixel;
	}
}

// The glyph's nTop counts upwards from the baseline. Its bits hold one byte per pixel, and any
// nonzero byte paints the full colour without blending.
void CDeviceContext::DrawGlyph(const FontGlyph& cGlyph, int64_t x, int64_t nBaseline, uint32_t nPixel)
{
	const int64_t nLeft = x + cGlyph.nLeft;
	const int64_t nTop = nBaseline - cGlyph.nTop;
	for (int32_t gy = 0; gy < cGlyph.nRows; ++gy) {
		const int64_t yy = nTop + gy;
		if (yy < 0 || yy >= nHeight_) continue;
		uint32_t* pRow = reinterpret_cast<uint32_t*>(pBits_ + yy * nPitch_);
		const uint8_t* pSrc = cGlyph.cBits.data() + static_cast<size_t>(gy) * cGlyph.nWidth;
		for (int32_t gx = 0; gx < cGlyph.nWidth; ++gx) {
			const int64_t xx = nLeft + gx;
			if (pSrc[gx] && xx >= 0 && xx < nWidth_) pRow[xx] = nPixel;
		}
	}
}

int PlatformScreenDpiY()
{
	return DEFAULT_DPI;
}
