#pragma once

#include <algorithm>
#include <cstdint>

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
// Overlap of the whole source at (x, y); 0 with width and height 0 when none.
int ClipOverlap(CClip* pClip);
// The part of the source rectangle at (x, y) that lies in the clip rectangle.
int ClipRegion(CClip* pClip);

// One axis of ClipRegion: the rectangle's span [nRect, nRect + nRectLen)
// within [0, nSrcLen), placed from nPos on, within the clip span [nClip,
// nClip + nClipLen) of [0, nDstLen); the first destination and source
// position and the length, or false when nothing is left.
inline bool ClipRegionAxis(int32_t nPos, int32_t nDstLen, int32_t nSrcLen, int32_t nClip, int32_t nClipLen,
	int32_t nRect, int32_t nRectLen, int32_t* pDst, int32_t* pSrc, int32_t* pLen)
{
	if (nDstLen <= 0 || nSrcLen <= 0 || nClipLen <= 0 || nRectLen <= 0) return false;
	const int64_t s0 = std::max<int64_t>(nRect, 0), s1 = std::min<int64_t>((int64_t)nRect + nRectLen, nSrcLen);
	const int64_t c0 = std::max<int64_t>(nClip, 0), c1 = std::min<int64_t>((int64_t)nClip + nClipLen, nDstLen);
	const int64_t d0 = (int64_t)nPos + (s0 - nRect), d1 = d0 + (s1 - s0);
	const int64_t o0 = std::max(d0, c0), o1 = std::min(d1, c1);
	if (s1 <= s0 || c1 <= c0 || o1 <= o0) return false;
	*pDst = (int32_t)o0;
	*pSrc = (int32_t)(s0 + (o0 - d0));
	*pLen = (int32_t)(o1 - o0);
	return true;
}
