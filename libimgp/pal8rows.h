#pragma once

#include <cstdint>

#include "libimgp/simdlevel.h"

class CImage8;
class CImage32;
struct CClip;

// How the kernel's operators and the plain copy meet the destination: the
// copy writes every colour, the others leave the destination where the
// colour is SPRITE_KEY.
enum Pal8Rule { PAL8_COPY, PAL8_KEY, PAL8_HALF, PAL8_ADD };

// Every pixel of the clipped part (ClipOverlap's or ClipRegion's out fields)
// replaced by its palette colour and met with the destination by the rule,
// through the loops of a level the processor has.
void BlendPal8Rows(SimdLevel nLevel, Pal8Rule nRule, CImage32* pDst, const CClip& c, const CImage8* pSrc,
	const uint32_t* pPalette);
// Every pixel of the clipped part whose index is nIndex set to colour, by
// the loops of a level the processor has.
void RecolourPal8Rows(SimdLevel nLevel, CImage32* pDst, const CClip& c, const CImage8* pSrc, uint8_t nIndex,
	uint32_t colour);
