#pragma once

#include <cstdint>
#include <vector>

#include "platform/fontface.h"

// Background modes.
constexpr int BK_TRANSPARENT = 1;
constexpr int BK_OPAQUE = 2;

// Text alignment flags: one horizontal and one vertical reference.
constexpr uint32_t TEXT_ALIGN_LEFT = 0;
constexpr uint32_t TEXT_ALIGN_RIGHT = 2;
constexpr uint32_t TEXT_ALIGN_CENTER = 6;
constexpr uint32_t TEXT_ALIGN_TOP = 0;
constexpr uint32_t TEXT_ALIGN_BOTTOM = 8;
constexpr uint32_t TEXT_ALIGN_BASELINE = 24;

struct TextSize {
	int32_t nWidth;
	int32_t nHeight;
};

// A memory device context drawing text into a caller's 32-bit pixel buffer
// (0x00RRGGBB words). Colours are given as 0x00BBGGRR. Every write is
// clipped to the buffer. The font is borrowed, never deleted.
class CDeviceContext {
public:
	CDeviceContext(void* pBits, int32_t nWidth, int32_t nHeight, int32_t nPitch);

	// Each setter returns the value it replaced.
	CFontFace* SelectFont(CFontFace* pFont);
	uint32_t SetTextColor(uint32_t nColor);
	uint32_t SetBkColor(uint32_t nColor);
	int SetBkMode(int nMode);
	uint32_t SetTextAlign(uint32_t nAlign);
	int32_t SetTextCharacterExtra(int32_t nExtra);

	CFontFace* GetFont() const { return pFont_; }
	uint32_t GetTextColor() const { return nTextColor_; }
	uint32_t GetBkColor() const { return nBkColor_; }
	int GetBkMode() const { return nBkMode_; }

	// Shift-JIS text, zero-terminated; false without a font.
	bool TextOut(int32_t x, int32_t y, const char* pText);
	bool GetTextExtent(const char* pText, int32_t* pWidth, int32_t* pHeight);
	bool GetTextMetrics(TextMetric* pMetrics) const;

private:
	int64_t WidthOf(const std::vector<uint32_t>& cText);
	void FillRect(int64_t nLeft, int64_t nTop, int64_t nRight, int64_t nBottom, uint32_t nPixel);
	void DrawGlyph(const FontGlyph& cGlyph, int64_t x, int64_t nBaseline, uint32_t nPixel);

	uint8_t* pBits_;
	int32_t nWidth_;
	int32_t nHeight_;
	int32_t nPitch_;
	CFontFace* pFont_;
	uint32_t nTextColor_;
	uint32_t nBkColor_;
	int nBkMode_;
	uint32_t nAlign_;
	int32_t nCharExtra_;
};

// Vertical pixels per inch of the screen (96 when unknown).
int PlatformScreenDpiY();
