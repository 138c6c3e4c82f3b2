/*
 * Draws a number from 0 to 999 as three digit sprites side by side. Create returns the record, or
 * null on failure, and the mode picks both the font and the task step: a rising number climbs and
 * ends by itself, a staying one has a step that does nothing.
 */
#include "scene/game/effects/effect.h"

#include "system/processsize.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int NUMERAL_DIGITS = 3;
constexpr int NUMERAL_MAX = 999;
constexpr int16_t NUMERAL_SPACING = 4;
constexpr int NUMERAL_RISING = 1;
constexpr int16_t NUMERAL_RISE_LIFE = 30;
constexpr int NUMERAL_RISE_PACE = 4;

// Digit d of font m (0 staying, 1 rising) is row 10 m + d.
FrameCell DigitRow(int nMode, int nDigit)
{
	// A rising 3 is row 13, so its cell starts at u = 52.
	const int nRow = (nMode == NUMERAL_RISING ? 10 : 0) + nDigit;
	return FrameCell{0, (uint16_t)(4 * nRow), 0, 4, 8};
}

static_assert(sizeof(CEffNumeral) < P_MONS_SIZE.nTcbWorkSize, "a price fits the work area of the items' tasks");

}  // namespace

CEffNumeral* CEffNumeral::Create(int16_t x, int16_t y, int nValue, int nMode, int nLayer)
{
	if (!GOS_VERIFY(0<=nValue && nValue<=NUMERAL_MAX) || !EFFECT_WORK_FITS(CEffNumeral)) return nullptr;
	const int nDigits[NUMERAL_DIGITS] = {nValue / 100, nValue / 10 % 10, nValue % 10};
	// Leading zeros are hidden but keep their place: 45 hides the hundreds, 100 shows both zeros
	// since 100 / 10 is 10, and 0 shows a single 0, drawn 8 pixels right of x.
	const bool bHidden[NUMERAL_DIGITS] = {nValue / 100 == 0, nValue / 10 == 0, false};
	CMapSprite* pSpr[NUMERAL_DIGITS];
	for (int i = 0; i < NUMERAL_DIGITS; ++i)
		pSpr[i] = CreateFrameSprite<CMapSprite>(DigitRow(nMode, nDigits[i]), (int16_t)(x + NUMERAL_SPACING * i), y,
			bHidden[i] ? SPR_HIDE : 0, nLayer);
	CEffNumeral* p = NewEffectTask<CEffNumeral>(nMode == NUMERAL_RISING ? &CEffNumeral::Rise : &CEffNumeral::Wait,
		{pSpr[0], pSpr[1], pSpr[2]});
	if (!p) return nullptr;
	for (int i = 0; i < NUMERAL_DIGITS; ++i) p->pDigit[i] = pSpr[i];
	p->nCount = 0;
	return p;
}

void CEffNumeral::Wait(TCB*) {}

void CEffNumeral::Rise(TCB* pTcb)
{
	CEffNumeral* p = EffectWork<CEffNumeral>(pTcb);
	if (++p->nCount > NUMERAL_RISE_LIFE) {
		EndEffect(pTcb, p);
		return;
	}
	// The digits climb one pixel at counts 4, 8 and so on up to 28, 7 pixels in all.
	if (p->nCount % NUMERAL_RISE_PACE != 0) return;
	for (CMapSprite* pDigit : p->pDigit) --pDigit->cPrm.y;
}

void CEffNumeral::Release()
{
	ReleaseEffectSprites({pDigit[0], pDigit[1], pDigit[2]});
}
