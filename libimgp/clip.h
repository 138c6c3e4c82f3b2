#pragma once

#include <cstdint>

class CImage;

// Placement of a source in a destination and, out, the part that overlaps.
struct CClip {
	int32_t x;  // where the source's top-left lands
	int32_t y;
	int32_t nDstW;
	int32_t nDstH;
	int32_t nSrcW;
	int32_t nSrcH;
	int32_t nOutDstX;  // out: first destination pixel drawn
	int32_t nOutDstY;
	int32_t nOutSrcX;  // out: first source pixel read
	int32_t nOutSrcY;
	int32_t nOutW;  // out: size of the part drawn
	int32_t nOutH;
	int32_t nClipX;  // destination rectangle that may be drawn (region form)
	int32_t nClipY;
	int32_t nClipW;
	int32_t nClipH;
	int32_t nRectX;  // part of the source to draw (region form)
	int32_t nRectY;
	int32_t nRectW;
	int32_t nRectH;
};
static_assert(sizeof(CClip) == 80, "twenty 32-bit values");

// The placement part of a clip; every other field 0.
CClip MakeClip(int32_t x, int32_t y, int32_t nDstW, int32_t nDstH, int32_t nSrcW, int32_t nSrcH);
// The region form of nWidth x nHeight source pixels from (srcX, srcY) drawn
// at (x, y), the whole destination the clip rectangle.
CClip MakeRegionClip(const CImage* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth,
	int32_t nHeight, const CImage* pSrc);
// Overlap of the whole source at (x, y); 0 with width and height 0 when none.
int ClipOverlap(CClip* pClip);
// The part of the source rectangle at (x, y) that lies in the clip rectangle.
int ClipRegion(CClip* pClip);
