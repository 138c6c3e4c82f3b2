#pragma once

#include <algorithm>
#include <cstdint>

// How a paletted sprite's colour meets the screen. A source colour of
// 0x0000FF00 leaves the destination unchanged under every operator.
class CBlendOp {
public:
	static constexpr uint32_t KEY = 0x0000FF00;

	virtual void Blend(uint32_t* pDst, const uint32_t* pSrc) const = 0;
};

// The operators are defined here so that blits calling them on the kernel's
// objects below get them inlined.
class CBlendKey : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override
	{
		if (*pSrc != KEY) *pDst = *pSrc;
	}
};

// The average of both colours, each halved first.
class CBlendHalf : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override
	{
		if (*pSrc != KEY) *pDst = ((*pDst >> 1) & 0x7F7F7F) + ((*pSrc >> 1) & 0x7F7F7F);
	}
};

// Per-channel sum, saturated at 255.
class CBlendAdd : public CBlendOp {
public:
	void Blend(uint32_t* pDst, const uint32_t* pSrc) const override
	{
		const uint32_t d = *pDst, s = *pSrc;
		if (s != KEY) *pDst = AddChannel(d, s, 16) | AddChannel(d, s, 8) | AddChannel(d, s, 0);
	}

private:
	static uint32_t AddChannel(uint32_t d, uint32_t s, int nShift)
	{
		return std::min(((d >> nShift) & 0xFF) + ((s >> nShift) & 0xFF), 255u) << nShift;
	}
};

extern CBlendKey g_BlendKey;
extern CBlendHalf g_BlendHalf;
extern CBlendAdd g_BlendAdd;
