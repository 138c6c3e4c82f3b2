/*
 * Turns UTF-8 text into a mask of set pixels. RenderText decodes the text, takes a cached face,
 * adds up the advances to size the mask and then copies each glyph at a pen that moves along the
 * line. SplitCharacters uses the same decoder but keeps the bytes of each character.
 */
#include "tools/gamedata/fonttext.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/fontface.h"
#include "system/util/textcopy.h"

namespace {

// The code points, and the text of each where pChars is given.
bool DecodeUtf8(const std::string& text, std::vector<uint32_t>* pOut, std::vector<std::string>* pChars = nullptr)
{
	for (size_t i = 0; i < text.size();) {
		const uint8_t c = (uint8_t)text[i];
		// n is the number of bytes that follow the lead byte, -1 when it cannot begin a character.
		// E3 83 B4 gives n = 2; the lead leaves 3, and six bits from each of the others make
		// 0x30F4.
		const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
		// A character cut off by the end of the text is refused. What was decoded before it stays
		// in the output.
		if (n < 0 || i + n >= text.size()) return false;
		uint32_t cp = n ? c & (0x3F >> n) : c;
		for (int k = 1; k <= n; ++k) {
			if (((uint8_t)text[i + k] & 0xC0) != 0x80) return false;
			cp = cp << 6 | ((uint8_t)text[i + k] & 0x3F);
		}
		pOut->push_back(cp);
		if (pChars) pChars->push_back(text.substr(i, (size_t)n + 1));
		i += (size_t)n + 1;
	}
	return true;
}

// The faces made so far, kept for the whole run.
CFontFace* FindFace(const FontStyle& style)
{
	static std::map<std::tuple<std::string, int, bool>, std::unique_ptr<CFontFace>> faces;
	auto& pFace = faces[{style.family, style.nPixels, style.bBold}];
	// A face that could not be made leaves a null entry, so the next call tries again. The map
	// owns the faces; callers only borrow them.
	if (!pFace) {
		LogFont font{};
		// A negative height asks for the em height; a positive one would mean the whole cell.
		font.nHeight = -style.nPixels;
		font.nWeight = style.bBold ? FONT_WEIGHT_BOLD : FONT_WEIGHT_NORMAL;
		font.nCharSet = CHARSET_SHIFTJIS;
		CopyText(font.szFaceName, sizeof(font.szFaceName), style.family.c_str());
		pFace.reset(CFontFace::Create(font));
	}
	return pFace.get();
}

}  // namespace

bool SplitCharacters(const std::string& utf8, std::vector<std::string>* pChars)
{
	std::vector<uint32_t> codes;
	return DecodeUtf8(utf8, &codes, pChars);
}

bool RenderText(const FontStyle& style, const std::string& utf8, Mask* pMask, std::string* pWhy)
{
	std::vector<uint32_t> text;
	if (!DecodeUtf8(utf8, &text)) {
		*pWhy = "the text is no UTF-8";
		return false;
	}
	CFontFace* pFace = FindFace(style);
	// A face of another family counts as not installed, because its glyphs would change the
	// pictures.
	if (!pFace || style.family != pFace->GetFamily()) {
		*pWhy = "the font " + style.family + " is not installed (tools/deps.sh installs it)";
		return false;
	}
	const TextMetric& metrics = pFace->GetMetrics();
	int nWidth = 0;
	for (uint32_t cp : text) nWidth += pFace->GetGlyph(cp).nAdvance;
	pMask->nWidth = nWidth;
	pMask->nHeight = metrics.nHeight;
	pMask->bits.assign((size_t)nWidth * metrics.nHeight, 0);
	int nPen = 0;
	for (uint32_t cp : text) {
		const FontGlyph& g = pFace->GetGlyph(cp);
		for (int y = 0; y < g.nRows; ++y) {
			for (int x = 0; x < g.nWidth; ++x) {
				// nTop counts up from the baseline: with an ascent of 10 and nTop 8 the glyph
				// begins on mask row 2. Parts that reach outside the mask are dropped.
				const int px = nPen + g.nLeft + x, py = metrics.nAscent - g.nTop + y;
				if (g.cBits[(size_t)y * g.nWidth + x] && px >= 0 && py >= 0 && px < nWidth && py < metrics.nHeight)
					pMask->bits[(size_t)py * nWidth + px] = 1;
			}
		}
		nPen += g.nAdvance;
	}
	return true;
}
