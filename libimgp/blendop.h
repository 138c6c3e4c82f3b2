#pragma once

#include <cstdint>

// How a paletted sprite's colour meets the screen. A source colour of
// 0x0000FF00 leaves the destination unchanged under every operator.
class CBlendOp {
public:
	virtual void Blend(uint32_t* pDst, const uint32_t* pSrc) const = 0;
};

class CBlendKey : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override;
};

// The average of both colours, each halved first.
class CBlendHalf : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override;
};

// Per-channel sum, saturated at 255.
class CBlendAdd : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override;
};

extern CBlendKey g_BlendKey;
extern CBlendHalf g_BlendHalf;
extern CBlendAdd g_BlendAdd;
