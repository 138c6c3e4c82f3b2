#include "platform/fontface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/textcode.h"

struct FontFaceLib {
	FT_Library pLibrary = nullptr;
	FT_Face pFace = nullptr;
	~FontFaceLib()
	{
		if (pFace) FT_Done_Face(pFace);
		if (pLibrary) FT_Done_FreeType(pLibrary);
	}
};

namespace {

constexpr int32_t DEFAULT_EM_PIXELS = 12;
constexpr int32_t BOLD_WEIGHT_MIN = 600;

// Windows face names (Shift-JIS) and the installed faces drawn in their place.
struct FaceAlias {
	const char* pSjisName;
	const char* pFamily;
};
const FaceAlias gFaceAliases[] = {
	{"ＭＳ Ｐ明朝", "IPAPMincho"},
	{"ＭＳ 明朝", "IPAMincho"},
	{"ＭＳ Ｐゴシック", "IPAPGothic"},
	{"ＭＳ ゴシック", "IPAGothic"},
};

// The system configuration's font folders and caches without the rules of
// its conf.d, some sixty files of aliases and rendering settings that the
// start of the game would spend a sixth of its time reading: the game asks
// for its faces by family and draws them itself, so a family found so is
// the file the whole configuration finds.
const char* const FONT_FOLDERS_CONFIG =
	"<fontconfig><dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir><dir prefix=\"xdg\">fonts</dir>"
	"<dir>~/.fonts</dir><cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
	"<cachedir>~/.fontconfig</cachedir></fontconfig>";

// Fontconfig's state lives from the first lookup to the end of the program:
// the font folders alone, unless the user names a configuration, and the
// whole configuration once a face is not found by its family.
class CFontConfigLife {
public:
	CFontConfigLife()
	{
		if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH") || !UseFoldersAlone()) UseWhole();
	}
	~CFontConfigLife() { FcFini(); }
	bool IsWhole() const { return bWhole_; }
	void UseWhole()
	{
		if (bWhole_) return;
		bWhole_ = true;
		FcConfig* pConfig = FcInitLoadConfigAndFonts();
		if (pConfig) FcConfigSetCurrent(pConfig);
		if (pConfig) FcConfigDestroy(pConfig);  // the current configuration keeps its reference
	}

private:
	static bool UseFoldersAlone()
	{
		FcConfig* pConfig = FcConfigCreate();
		const bool bMade = pConfig &&
			FcConfigParseAndLoadFromMemory(pConfig, reinterpret_cast<const FcChar8*>(FONT_FOLDERS_CONFIG), FcTrue) &&
			FcConfigBuildFonts(pConfig) && FcConfigSetCurrent(pConfig);
		if (pConfig) FcConfigDestroy(pConfig);
		return bMade;
	}

	bool bWhole_ = false;
};

std::string FamilyOf(const char* pFaceName)
{
	for (const FaceAlias& a : gFaceAliases)
		if (std::strcmp(a.pSjisName, pFaceName) == 0) return a.pFamily;
	return PlatformSjisToUtf8(pFaceName);
}

bool HasJapanese(FcPattern* pFont)
{
	FcLangSet* pLangs = nullptr;
	if (FcPatternGetLangSet(pFont, FC_LANG, 0, &pLangs) != FcResultMatch) return false;
	return FcLangSetHasLang(pLangs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

FcPattern* MakePattern(const std::string& family, bool bBold, bool bItalic)
{
	FcPattern* pPat = FcPatternCreate();
	if (!family.empty()) FcPatternAddString(pPat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
	FcPatternAddString(pPat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
	FcPatternAddInteger(pPat, FC_WEIGHT, bBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
	FcPatternAddInteger(pPat, FC_SLANT, bItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
	FcPatternAddBool(pPat, FC_SCALABLE, FcTrue);
	FcConfigSubstitute(nullptr, pPat, FcMatchPattern);
	FcDefaultSubstitute(pPat);
	return pPat;
}

// The named face when it covers Japanese, else the best Japanese face, else
// whatever fontconfig matched. The result belongs to the caller.
FcPattern* FindFont(const std::string& family, bool bBold, bool bItalic)
{
	static CFontConfigLife gFontConfig;
	FcResult r;
	FcPattern* pPat = MakePattern(family, bBold, bItalic);
	FcPattern* pFont = FcFontMatch(nullptr, pPat, &r);
	FcPatternDestroy(pPat);
	if (pFont && HasJapanese(pFont)) return pFont;
	if (!gFontConfig.IsWhole()) {
		if (pFont) FcPatternDestroy(pFont);
		gFontConfig.UseWhole();
		return FindFont(family, bBold, bItalic);
	}

	pPat = MakePattern(std::string(), bBold, bItalic);
	FcFontSet* pSet = FcFontSort(nullptr, pPat, FcFalse, nullptr, &r);
	FcPattern* pJapanese = nullptr;
	for (int i = 0; pSet && i < pSet->nfont && !pJapanese; ++i)
		if (HasJapanese(pSet->fonts[i])) pJapanese = FcFontRenderPrepare(nullptr, pPat, pSet->fonts[i]);
	if (pSet) FcFontSetDestroy(pSet);
	FcPatternDestroy(pPat);
	if (!pJapanese) return pFont;
	if (pFont) FcPatternDestroy(pFont);
	return pJapanese;
}

int32_t Scale(int32_t nUnits, int32_t nEmPixels, int32_t nUnitsPerEm)
{
	return static_cast<int32_t>(std::lround(static_cast<double>(nUnits) * nEmPixels / nUnitsPerEm));
}

int32_t Pixels26(FT_Pos v)
{
	return static_cast<int32_t>((v + 32) >> 6);
}

} // namespace

CFontFace* CFontFace::Create(const LogFont& cLogFont)
{
	const bool bBold = cLogFont.nWeight >= BOLD_WEIGHT_MIN;
	const bool bItalic = cLogFont.bItalic != 0;
	char szName[FACE_NAME_MAX];
	std::memcpy(szName, cLogFont.szFaceName, FACE_NAME_MAX);
	szName[FACE_NAME_MAX - 1] = '\0';

	FcPattern* pFont = FindFont(FamilyOf(szName), bBold, bItalic);
	if (!pFont) return nullptr;
	FcChar8* pFile = nullptr;
	int nIndex = 0;
	FcPatternGetString(pFont, FC_FILE, 0, &pFile);
	FcPatternGetInteger(pFont, FC_INDEX, 0, &nIndex);

	std::unique_ptr<CFontFace> pFace(new CFontFace());
	pFace->pLib_ = std::make_unique<FontFaceLib>();
	FontFaceLib& lib = *pFace->pLib_;
	const bool bOpened = pFile && FT_Init_FreeType(&lib.pLibrary) == 0
		&& FT_New_Face(lib.pLibrary, reinterpret_cast<const char*>(pFile), nIndex, &lib.pFace) == 0
		&& FT_IS_SCALABLE(lib.pFace);
	FcPatternDestroy(pFont);
	if (!bOpened) return nullptr;

	pFace->bEmbolden_ = bBold && !(lib.pFace->style_flags & FT_STYLE_FLAG_BOLD);
	pFace->bOblique_ = bItalic && !(lib.pFace->style_flags & FT_STYLE_FLAG_ITALIC);
	if (!pFace->SetSize(cLogFont)) return nullptr;
	return pFace.release();
}

CFontFace::~CFontFace() = default;

const char* CFontFace::GetFamily() const
{
	return pLib_->pFace->family_name ? pLib_->pFace->family_name : "";
}

// GDI's sizes: the em from the character height (or from the cell height),
// ascent and descent from the Windows metrics of the OS/2 table.
bool CFontFace::SetSize(const LogFont& cLogFont)
{
	FT_Face pFace = pLib_->pFace;
	const int32_t nUpem = pFace->units_per_EM;
	const TT_OS2* pOs2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(pFace, FT_SFNT_OS2));
	const TT_HoriHeader* pHhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(pFace, FT_SFNT_HHEA));
	const bool bWinMetrics = pOs2 && pOs2->usWinAscent + pOs2->usWinDescent > 0;
	const int32_t nCellUnits = bWinMetrics ? pOs2->usWinAscent + pOs2->usWinDescent
		: static_cast<int32_t>(pFace->ascender - pFace->descender);

	int32_t nEm = DEFAULT_EM_PIXELS;
	if (cLogFont.nHeight < 0) nEm = -cLogFont.nHeight;
	else if (cLogFont.nHeight > 0 && nCellUnits > 0) nEm = Scale(cLogFont.nHeight, nUpem, nCellUnits);
	nEm = std::max(nEm, 1);
	if (FT_Set_Pixel_Sizes(pFace, 0, static_cast<FT_UInt>(nEm)) != 0) return false;

	TextMetric& m = cMetrics_;
	if (bWinMetrics) {
		m.nAscent = Scale(pOs2->usWinAscent, nEm, nUpem);
		m.nDescent = Scale(pOs2->usWinDescent, nEm, nUpem);
	} else {
		m.nAscent = Pixels26(pFace->size->metrics.ascender);
		m.nDescent = -Pixels26(pFace->size->metrics.descender);
	}
	m.nHeight = m.nAscent + m.nDescent;
	m.nInternalLeading = std::max(m.nHeight - nEm, 0);
	m.nExternalLeading = 0;
	if (bWinMetrics && pHhea) {
		const int32_t nGap = pHhea->Line_Gap - (nCellUnits - (pHhea->Ascender - pHhea->Descender));
		m.nExternalLeading = std::max(Scale(nGap, nEm, nUpem), 0);
	}
	m.nAveCharWidth = pOs2 && pOs2->xAvgCharWidth > 0 ? Scale(pOs2->xAvgCharWidth, nEm, nUpem) : nEm / 2;
	m.nMaxCharWidth = Pixels26(pFace->size->metrics.max_advance);
	m.nWeight = cLogFont.nWeight > 0 ? cLogFont.nWeight : FONT_WEIGHT_NORMAL;
	m.bItalic = cLogFont.bItalic ? 1 : 0;
	m.nCharSet = cLogFont.nCharSet;
	return true;
}

const FontGlyph& CFontFace::GetGlyph(uint32_t nCodePoint)
{
	auto it = cGlyphs_.find(nCodePoint);
	if (it != cGlyphs_.end()) return it->second;
	FontGlyph& g = cGlyphs_[nCodePoint];
	g = FontGlyph{};

	FT_Face pFace = pLib_->pFace;
	FT_GlyphSlot pSlot = pFace->glyph;
	const FT_UInt nIndex = FT_Get_Char_Index(pFace, nCodePoint);
	if (FT_Load_Glyph(pFace, nIndex, FT_LOAD_TARGET_MONO) != 0) return g;
	if (bOblique_) FT_GlyphSlot_Oblique(pSlot);
	if (bEmbolden_) FT_GlyphSlot_Embolden(pSlot);
	if (FT_Render_Glyph(pSlot, FT_RENDER_MODE_MONO) != 0) return g;

	const FT_Bitmap& bm = pSlot->bitmap;
	g.nAdvance = Pixels26(pSlot->advance.x);
	if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
	g.nLeft = pSlot->bitmap_left;
	g.nTop = pSlot->bitmap_top;
	g.nWidth = static_cast<int32_t>(bm.width);
	g.nRows = static_cast<int32_t>(bm.rows);
	g.cBits.assign(static_cast<size_t>(g.nWidth) * g.nRows, 0);
	for (int32_t y = 0; y < g.nRows; ++y) {
		const uint8_t* pRow = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
		for (int32_t x = 0; x < g.nWidth; ++x) {
			const bool bSet = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (pRow[x >> 3] >> (7 - (x & 7))) & 1
				: pRow[x] >= 128;
			g.cBits[static_cast<size_t>(y) * g.nWidth + x] = bSet ? 1 : 0;
		}
	}
	return g;
}
