#pragma once

#include <cstdint>

#include "libimgp/image.h"
#include "libimgp/pixelrules.h"

// How a paletted sprite's colour meets the screen. A source colour of
// SPRITE_KEY leaves the destination unchanged under every operator.
class CBlendOp {
public:
	virtual void Blend(uint32_t* pDst, const uint32_t* pSrc) const = 0;
};

// The operators are defined here so that blits calling them on the kernel's
// objects below get them inlined.
class CBlendKey : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override
	{
		if (*pSrc != SPRITE_KEY) *pDst = *pSrc;
	}
};

// The average of both colours, each halved first.
class CBlendHalf : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override
	{
		if (*pSrc != SPRITE_KEY) *pDst = HalfRGB(*pDst, *pSrc);
	}
};

// Per-channel sum, saturated at 255.
class CBlendAdd : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override
	{
		if (*pSrc != SPRITE_KEY) *pDst = AddRGB(*pDst, *pSrc);
	}
};

extern CBlendKey g_BlendKey;
extern CBlendHalf g_BlendHalf;
extern CBlendAdd g_BlendAdd;
