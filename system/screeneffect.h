#pragma once

#include <cstdint>

class CImage32;

// Eight full-screen filters that the frame passes through in slot order
// between the lower and the upper sprite layers. Slot 0 holds the colour
// (grey, sepia), slot 1 a distortion, slot 5 brightness or mosaic.
constexpr int SCREEN_EFFECT_SLOT_MAX = 8;

enum ScreenEffectType : int32_t {
	EFFECT_NONE = 0,
	EFFECT_NEGATE = 1,
	EFFECT_GREY = 2,
	EFFECT_FILL = 3,
	EFFECT_MOSAIC = 4,
	EFFECT_SCATTER = 5,
	EFFECT_SMEAR = 6,
	EFFECT_BRIGHTNESS = 7,
	EFFECT_NOISE = 8,
	EFFECT_SCROLL = 9,
	EFFECT_WAVE_H = 10,
	EFFECT_WAVE_V = 11,
	EFFECT_ROTOZOOM = 12,  // p2 and p3 hold the bits of a float angle and zoom
	EFFECT_LENS = 13,
	EFFECT_SEPIA = 14,
	EFFECT_RADIAL_BLUR = 15,
	EFFECT_RIPPLE = 16,
	EFFECT_TUNNEL = 17,
};

struct ScreenEffectSlot {
	int32_t nType;
	int32_t aParam[4];
	int32_t bActive;
};

const ScreenEffectSlot& GetScreenEffect(int nSlot);
// Any type into a slot, switched on; the setters below are the game's.
void SetScreenEffect(int nSlot, int32_t nType, int32_t p0 = 0, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0);

void SetEffectNone();
void SetEffectGray();
void SetEffectSepia();
void SetEffectWave(int16_t amplitude);
void SetEffectNoise(int16_t amount);
void SetEffectScatter(int16_t radius);
void SetEffectLens(int16_t x, int16_t y);
void SetEffectRadialBlur(int16_t strength);
void SetEffectRipple();
void SetEffectTunnel(int32_t offset);
// An amount of 0 switches the slot off.
void SetEffectBrightness(int16_t amount);
// Block sizes both 0 switch the slot off.
void SetEffectMosaic(uint16_t width, uint16_t height);

// Every slot off; types and parameters stay.
void ClearEffects();
// Hooks around a screen transition; they do nothing.
void GosEffectBegin();
void GosEffectEnd();

// Runs one slot from the source into the destination; 1 when the
// destination was written, 0 for none and for images of unequal size.
int ApplyScreenEffect(CImage32* pDst, int nSlot, const CImage32* pSrc);

// A fresh kernel: every slot zero, no temporaries.
void ResetScreenEffects();
