#include "libimgp/blendop.h"

#include <algorithm>

namespace {

constexpr uint32_t BLEND_KEY = 0x0000FF00;

uint32_t AddChannel(uint32_t d, uint32_t s, int nShift)
{
	return std::min(((d >> nShift) & 0xFF) + ((s >> nShift) & 0xFF), 255u) << nShift;
}

}  // namespace

CBlendKey g_BlendKey;
CBlendHalf g_BlendHalf;
CBlendAdd g_BlendAdd;

void CBlendKey::Blend(uint32_t* pDst, const uint32_t* pSrc) const
{
	if (*pSrc != BLEND_KEY) *pDst = *pSrc;
}

void CBlendHalf::Blend(uint32_t* pDst, const uint32_t* pSrc) const
{
	if (*pSrc != BLEND_KEY) *pDst = ((*pDst >> 1) & 0x7F7F7F) + ((*pSrc >> 1) & 0x7F7F7F);
}

void CBlendAdd::Blend(uint32_t* pDst, const uint32_t* pSrc) const
{
	const uint32_t d = *pDst, s = *pSrc;
	if (s != BLEND_KEY) *pDst = AddChannel(d, s, 16) | AddChannel(d, s, 8) | AddChannel(d, s, 0);
}
