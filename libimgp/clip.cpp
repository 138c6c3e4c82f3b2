#include "libimgp/clip.h"

namespace {

// One axis of the overlap: first destination and source position and length.
void OverlapAxis(int32_t nPos, int32_t nSrcSize, int32_t nDstSize, int32_t* pDst, int32_t* pSrc, int32_t* pLen)
{
	if (nPos < 0) {
		*pDst = 0;
		*pSrc = -nPos;
		*pLen = nSrcSize + nPos;
	} else {
		*pDst = nPos;
		*pSrc = 0;
		*pLen = nSrcSize;
	}
	if ((int64_t)nPos + nSrcSize > nDstSize) *pLen -= (int32_t)((int64_t)nPos + nSrcSize - nDstSize);
}

}  // namespace

CClip MakeClip(int32_t x, int32_t y, int32_t nDstW, int32_t nDstH, int32_t nSrcW, int32_t nSrcH)
{
	CClip c{};
	c.x = x;
	c.y = y;
	c.nDstW = nDstW;
	c.nDstH = nDstH;
	c.nSrcW = nSrcW;
	c.nSrcH = nSrcH;
	return c;
}

int ClipOverlap(CClip* p)
{
	if (p->nDstW <= 0 || p->nDstH <= 0 || p->nSrcW <= 0 || p->nSrcH <= 0 || p->x >= p->nDstW || p->y >= p->nDstH
		|| (int64_t)p->x + p->nSrcW - 1 < 0 || (int64_t)p->y + p->nSrcH - 1 < 0) {
		p->nOutW = 0;
		p->nOutH = 0;
		return 0;
	}
	OverlapAxis(p->x, p->nSrcW, p->nDstW, &p->nOutDstX, &p->nOutSrcX, &p->nOutW);
	OverlapAxis(p->y, p->nSrcH, p->nDstH, &p->nOutDstY, &p->nOutSrcY, &p->nOutH);
	return 1;
}

int ClipRegion(CClip* p)
{
	int32_t nDstX, nDstY, nSrcX, nSrcY, nW, nH;
	if (!ClipRegionAxis(p->x, p->nDstW, p->nSrcW, p->nClipX, p->nClipW, p->nRectX, p->nRectW, &nDstX, &nSrcX, &nW)
		|| !ClipRegionAxis(p->y, p->nDstH, p->nSrcH, p->nClipY, p->nClipH, p->nRectY, p->nRectH, &nDstY, &nSrcY, &nH))
		return 0;
	p->nOutDstX = nDstX;
	p->nOutDstY = nDstY;
	p->nOutSrcX = nSrcX;
	p->nOutSrcY = nSrcY;
	p->nOutW = nW;
	p->nOutH = nH;
	return 1;
}
