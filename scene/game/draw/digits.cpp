#include "scene/game/draw/digits.h"

#include <algorithm>
#include <cstdio>

#include "scene/framecell.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int DIGIT_NUM = 3;
constexpr int16_t DIGIT_W = 4;
constexpr int16_t DIGIT_H = 8;
constexpr uint16_t FONT_STRIDE = 40;  // ten glyphs of a font side by side
constexpr int DIGITS_LAYER = 15;
constexpr int32_t DIGITS_VALUE_MAX = 999;
constexpr uint32_t HIDE_TENS = 0x1;
constexpr uint32_t HIDE_HUNDREDS = 0x2;
// A glyph's cell; its u picks the digit.
constexpr FrameCell GLYPH_CELL = {0, 0, 0, DIGIT_W, DIGIT_H};

}  // namespace

void CDigits::Create(int16_t x, int16_t y, int32_t nValue, int32_t nFontNo)
{
	nFont = nFontNo;
	nHideMask = 0;
	// A digit the pool cannot give stays null (reported by the pool).
	for (int i = 0; i < DIGIT_NUM; ++i)
		pDigit[i] = CreateFrameSprite<CScreenSprite>(GLYPH_CELL, (int16_t)(x + i * DIGIT_W), y, 0, DIGITS_LAYER);
	SetValue(nValue);
}

void CDigits::SetValue(int32_t nValue)
{
	// Callers show counts; anything else shows the nearest of 0 and 999.
	nValue = std::clamp(nValue, 0, DIGITS_VALUE_MAX);
	char szText[DIGIT_NUM + 1];
	std::snprintf(szText, sizeof(szText), "%03d", (int)nValue);
	for (int i = 0; i < DIGIT_NUM; ++i)
		if (pDigit[i]) pDigit[i]->cPrm.u = (uint16_t)(nFont * FONT_STRIDE + (szText[i] - '0') * DIGIT_W);
	nHideMask = (nValue < 10 ? HIDE_TENS : 0) | (nValue < 100 ? HIDE_HUNDREDS : 0);
	Show();
}

void CDigits::Show()
{
	const bool bHide[DIGIT_NUM] = {(nHideMask & HIDE_HUNDREDS) != 0, (nHideMask & HIDE_TENS) != 0, false};
	for (int i = 0; i < DIGIT_NUM; ++i)
		if (pDigit[i]) pDigit[i]->cPrm.flags = bHide[i] ? SPR_HIDE : 0;
}

void CDigits::Hide()
{
	for (CScreenSprite* pSpr : pDigit)
		if (pSpr) pSpr->cPrm.flags = SPR_HIDE;
}

void CDigits::SetPos(int16_t x, int16_t y)
{
	for (int i = 0; i < DIGIT_NUM; ++i) {
		if (!pDigit[i]) continue;
		pDigit[i]->cPrm.x = (int16_t)(x + i * DIGIT_W);
		pDigit[i]->cPrm.y = y;
	}
}

void CDigits::Release()
{
	for (CScreenSprite*& pSpr : pDigit) {
		if (pSpr) GOS.GetContext()->cSpriteMgr.Release(pSpr);
		pSpr = nullptr;
	}
}
