#include "libimgp/clip.h"

#include "libimgp/image.h"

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

CClip MakeRegionClip(const CImage* pDst, int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t nWidth,
	int32_t nHeight, const CImage* pSrc)
{
	CClip c = MakeClip(x, y, pDst->GetWidth(), (int32_t)pDst->GetHeight(), pSrc->GetWidth(), (int32_t)pSrc->GetHeight());
	c.nClipW = c.nDstW;
	c.nClipH = c.nDstH;
	c.nRectX = srcX;
	c.nRectY = srcY;
	c.nRectW = nWidth;
	c.nRectH = nHeight;
	return c;
}

namespace {

// ClipOverlap, inlined into the region clip's three uses.
inline int Overlap(CClip* p)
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

}  // namespace

int ClipOverlap(CClip* p)
{
	return Overlap(p);
}

int ClipRegion(CClip* p)
{
	CClip cSrc = MakeClip(p->nRectX, p->nRectY, p->nSrcW, p->nSrcH, p->nRectW, p->nRectH);
	if (!Overlap(&cSrc)) return 0;
	const int64_t x = (int64_t)p->x + cSrc.nOutSrcX, y = (int64_t)p->y + cSrc.nOutSrcY;
	CClip cDst = MakeClip(p->nClipX, p->nClipY, p->nDstW, p->nDstH, p->nClipW, p->nClipH);
	if (!Overlap(&cDst)) return 0;
	const int64_t px = x - cDst.nOutDstX, py = y - cDst.nOutDstY;
	if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return 0;
	CClip cPart = MakeClip((int32_t)px, (int32_t)py, cDst.nOutW, cDst.nOutH, cSrc.nOutW, cSrc.nOutH);
	if (!Overlap(&cPart)) return 0;
	p->nOutDstX = cPart.nOutDstX + cDst.nOutDstX;
	p->nOutDstY = cPart.nOutDstY + cDst.nOutDstY;
	p->nOutSrcX = cSrc.nOutDstX + cPart.nOutSrcX;
	p->nOutSrcY = cSrc.nOutDstY + cPart.nOutSrcY;
	p->nOutW = cPart.nOutW;
	p->nOutH = cPart.nOutH;
	return 1;
}
