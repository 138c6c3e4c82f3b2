#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

constexpr int FACE_NAME_MAX = 32;          // face name bytes with the zero
constexpr int32_t FONT_WEIGHT_NORMAL = 400;
constexpr int32_t FONT_WEIGHT_BOLD = 700;
constexpr uint8_t CHARSET_SHIFTJIS = 128;

// A logical font. Heights below zero are character heights without the
// internal leading, above zero cell heights, zero the default size.
struct LogFont {
	int32_t nHeight;
	int32_t nWidth;
	int32_t nEscapement;
	int32_t nOrientation;
	int32_t nWeight;
	uint8_t bItalic;
	uint8_t bUnderline;
	uint8_t bStrikeOut;
	uint8_t nCharSet;
	uint8_t nOutPrecision;
	uint8_t nClipPrecision;
	uint8_t nQuality;
	uint8_t nPitchAndFamily;
	char szFaceName[FACE_NAME_MAX];
};

// Metrics of a font in pixels.
struct TextMetric {
	int32_t nHeight;            // ascent + descent: one line
	int32_t nAscent;
	int32_t nDescent;
	int32_t nInternalLeading;   // height - em size
	int32_t nExternalLeading;
	int32_t nAveCharWidth;
	int32_t nMaxCharWidth;
	int32_t nWeight;
	uint8_t bItalic;
	uint8_t nCharSet;
};

// One rendered glyph: one byte per pixel, 1 where the glyph is set.
struct FontGlyph {
	int32_t nAdvance;           // pen advance in pixels
	int32_t nLeft;              // bitmap offset right of the pen
	int32_t nTop;               // bitmap rows above the baseline
	int32_t nWidth;
	int32_t nRows;
	std::vector<uint8_t> cBits; // nWidth * nRows
};

struct FontFaceLib;

// A scalable face picked by fontconfig and rendered by FreeType in
// two levels (no anti-aliasing). Bold and italic are synthesized when the
// face found has neither.
class CFontFace {
public:
	// Null only when no usable font is installed.
	static CFontFace* Create(const LogFont& cLogFont);
	~CFontFace();
	CFontFace(const CFontFace&) = delete;
	CFontFace& operator=(const CFontFace&) = delete;

	const TextMetric& GetMetrics() const { return cMetrics_; }
	// The glyph of a code point (the face's missing glyph when it has none).
	const FontGlyph& GetGlyph(uint32_t nCodePoint);
	// The family name of the face fontconfig chose.
	const char* GetFamily() const;

private:
	CFontFace() = default;
	bool SetSize(const LogFont& cLogFont);

	std::unique_ptr<FontFaceLib> pLib_;
	TextMetric cMetrics_ = {};
	bool bEmbolden_ = false;
	bool bOblique_ = false;
	std::unordered_map<uint32_t, FontGlyph> cGlyphs_;
};
