#pragma once

#include <cstdint>

class CBlendOp;
class CImage8;
class CImage32;

// Region blit of an 8-bit image through a palette of 256 colours; the operator
// decides how each colour meets the destination. 0 when nothing overlaps.
int BltPal8(CImage32* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	const CImage8* pSrc, const uint32_t* pPalette, const CBlendOp* pOp);
// The whole source at (x, y), each index replaced by its colour, no key.
int CopyPal8To32(CImage32* pDst, int32_t x, int32_t y, const CImage8* pSrc, const uint32_t* pPalette);

typedef void (*RowFunc8)(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth);
void RowCopyNonZero8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth);
void RowAddSat8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth);
void RowAdd8(uint8_t* pDst, const uint8_t* pSrc, int32_t nWidth);

// The whole source at (x, y), one row function call per overlapping row.
int BltRows8(CImage8* pDst, int32_t x, int32_t y, const CImage8* pSrc, RowFunc8 pRowFunc);
// The same for a source rectangle, clipped to the whole destination.
int BltRegionRows8(CImage8* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth, int32_t nHeight,
	const CImage8* pSrc, RowFunc8 pRowFunc);
