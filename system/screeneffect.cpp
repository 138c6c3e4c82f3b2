/*
 * Holds the screen effects in numbered slots and draws one slot's effect from a source image into
 * a destination of the same size. The setters only record a type, its parameters and an active
 * mark; ApplyScreenEffect later picks the image operation by type. Setters that share a slot
 * replace one another, while effects in different slots can be held together.
 */
#include "system/screeneffect.h"

#include <bit>

#include "libimgp/image.h"
#include "libimgp/imglens.h"
#include "libimgp/imgripple.h"
#include "libimgp/imgtunnel.h"
#include "libimgp/radialblur.h"
#include "system/gosassert.h"

namespace {

constexpr int SLOT_COLOUR = 0;
// Wave, noise, scatter, lens, radial blur, ripple and tunnel share this slot, so the last one set
// wins.
constexpr int SLOT_DISTORTION = 1;
// Brightness and mosaic share this slot and displace each other.
constexpr int SLOT_BRIGHTNESS = 5;

constexpr uint32_t FILL_COLOUR = 0x7C00;
constexpr uint8_t SMEAR_STEP = 4;
constexpr int32_t WAVE_H_CYCLES = 4;
constexpr int32_t WAVE_V_CYCLES = 5;
constexpr float RIPPLE_FPS = 30.0f;

ScreenEffectSlot gSlots[SCREEN_EFFECT_SLOT_MAX];

bool ValidSlot(int nSlot)
{
	GOS_ASSERT(nSlot >= 0 && nSlot < SCREEN_EFFECT_SLOT_MAX);
	// Tested again besides the assertion, so that callers can refuse a bad slot themselves.
	return nSlot >= 0 && nSlot < SCREEN_EFFECT_SLOT_MAX;
}

void Store(int nSlot, int32_t nType, int32_t bActive, int32_t p0 = 0, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0)
{
	// Does not check the slot: callers pass a constant, a loop index in range or a slot already
	// checked.
	gSlots[nSlot] = {nType, {p0, p1, p2, p3}, bActive};
}

}  // namespace

const ScreenEffectSlot& GetScreenEffect(int nSlot)
{
	// A bad slot falls back to slot 0, so the reference is valid in any case.
	return gSlots[ValidSlot(nSlot) ? nSlot : 0];
}

void SetScreenEffect(int nSlot, int32_t nType, int32_t p0, int32_t p1, int32_t p2, int32_t p3)
{
	if (ValidSlot(nSlot)) Store(nSlot, nType, 1, p0, p1, p2, p3);
}

void SetEffectNone()
{
	Store(SLOT_COLOUR, EFFECT_NONE, 0);
}

void SetEffectGray()
{
	Store(SLOT_COLOUR, EFFECT_GREY, 1);
}

void SetEffectSepia()
{
	Store(SLOT_COLOUR, EFFECT_SEPIA, 1);
}

void SetEffectWave(int16_t amplitude)
{
	Store(SLOT_DISTORTION, EFFECT_WAVE_H, 1, amplitude);
}

void SetEffectNoise(int16_t amount)
{
	Store(SLOT_DISTORTION, EFFECT_NOISE, 1, amount);
}

void SetEffectScatter(int16_t radius)
{
	Store(SLOT_DISTORTION, EFFECT_SCATTER, 1, radius);
}

void SetEffectLens(int16_t x, int16_t y)
{
	Store(SLOT_DISTORTION, EFFECT_LENS, 1, x, y);
}

void SetEffectRadialBlur(int16_t strength)
{
	Store(SLOT_DISTORTION, EFFECT_RADIAL_BLUR, 1, strength);
}

void SetEffectRipple()
{
	Store(SLOT_DISTORTION, EFFECT_RIPPLE, 1);
}

void SetEffectTunnel(int32_t offset)
{
	Store(SLOT_DISTORTION, EFFECT_TUNNEL, 1, offset, 0);
}

void SetEffectBrightness(int16_t amount)
{
	// An amount of 0 changes nothing in the picture, so it switches the slot off.
	Store(SLOT_BRIGHTNESS, EFFECT_BRIGHTNESS, amount != 0, amount);
}

void SetEffectMosaic(uint16_t width, uint16_t height)
{
	Store(SLOT_BRIGHTNESS, EFFECT_MOSAIC, width != 0 || height != 0, width, height);
}

void ClearEffects()
{
	// Type and parameters stay in place; only ResetScreenEffects wipes them too.
	for (ScreenEffectSlot& slot : gSlots) slot.bActive = 0;
}

void GosEffectBegin() {}

void GosEffectEnd() {}

int ApplyScreenEffect(CImage32* pDst, int nSlot, const CImage32* pSrc)
{
	if (!ValidSlot(nSlot)) return 0;
	if (pDst->GetWidth() != pSrc->GetWidth() || pDst->GetHeight() != pSrc->GetHeight()) return 0;
	// The active mark is not consulted here, so a cleared slot would still draw by its type; the
	// caller decides by bActive.
	const ScreenEffectSlot& slot = gSlots[nSlot];
	const int32_t* p = slot.aParam;
	const int32_t nW = pSrc->GetWidth(), nH = (int32_t)pSrc->GetHeight();
	// The lens, the ripple and a tunnel smaller than the frame leave pixels
	// unwritten: they start from a copy of the frame, so what they skip shows
	// the frame and not an older picture.
	switch (slot.nType) {
	case EFFECT_NEGATE: return pDst->Negate(pSrc);
	case EFFECT_GREY: return pDst->Grey(pSrc);
	case EFFECT_FILL: return pDst->Fill(FILL_COLOUR);
	case EFFECT_MOSAIC:
		pDst->Mosaic(pSrc, (uint16_t)p[0], (uint16_t)p[1]);  // a block size of 0 copies and gives 0
		return 1;
	case EFFECT_SCATTER: return pDst->Scatter(pSrc, p[0]);
	case EFFECT_SMEAR: return pDst->MotionBlur(pSrc, (int8_t)p[0], SMEAR_STEP);
	case EFFECT_BRIGHTNESS: return pDst->Brightness(pSrc, (int16_t)p[0]);
	case EFFECT_NOISE: return pDst->AddNoise(pSrc, (uint8_t)p[0]);
	case EFFECT_SCROLL: return pDst->Scroll(pSrc, p[0], p[1]);
	case EFFECT_WAVE_H: return pDst->WaveH(pSrc, p[0], WAVE_H_CYCLES);
	case EFFECT_WAVE_V: return pDst->WaveV(pSrc, p[0], WAVE_V_CYCLES);
	case EFFECT_ROTOZOOM:
		// The last two parameters are floats kept as raw bits in integer fields: 1.0f is stored as
		// 1065353216. A setter must use the same bit cast, not a numeric conversion.
		return pDst->RotoZoom(nW / 2, nH / 2, pSrc, (int16_t)p[0], p[1], std::bit_cast<float>(p[2]),
			std::bit_cast<float>(p[3]), 0);
	case EFFECT_LENS:
		pDst->Copy(pSrc);
		gImgLens.Apply(pDst, p[0], p[1], pSrc);
		return 1;
	case EFFECT_SEPIA: return pDst->BltSepia(0, 0, pSrc, 0, 0, nW, nH, BLT_NO_KEY);
	// Takes the last column and row, not the size: a frame 320 wide passes 319.
	case EFFECT_RADIAL_BLUR: return RadialBlur(pDst, pSrc, 0, 0, nW - 1, nH - 1, p[0]);
	case EFFECT_RIPPLE:
		pDst->Copy(pSrc);
		gImgRipple.Apply(pDst, pSrc, RIPPLE_FPS);
		return 1;
	case EFFECT_TUNNEL:
		// The copy is needed only when the tunnel is smaller in either direction; otherwise it
		// covers the frame.
		if (gImgTunnel.GetWidth() < nW || gImgTunnel.GetHeight() < nH) pDst->Copy(pSrc);
		return gImgTunnel.Apply(pDst, pSrc, p[0], p[1]);
	default: return 0;  // none: nothing is drawn
	}
}

void ResetScreenEffects()
{
	for (int nSlot = 0; nSlot < SCREEN_EFFECT_SLOT_MAX; ++nSlot) Store(nSlot, EFFECT_NONE, 0);
	ForgetScrollTemporaries();
}
