#include "libimgp/clip.h"

namespace {

// One axis of the overlap of a source nSrcSize long placed at nPos in a
// destination nDstSize long: first destination and source position and
// length; false when they do not meet.
struct AxisPart {
	int32_t nDst, nSrc, nLen;
};

inline bool OverlapOn(int32_t nPos, int32_t nSrcSize, int32_t nDstSize, AxisPart* pPart)
{
	if (nDstSize <= 0 || nSrcSize <= 0 || nPos >= nDstSize || (int64_t)nPos + nSrcSize - 1 < 0) return false;
	if (nPos < 0) {
		*pPart = AxisPart{0, -nPos, nSrcSize + nPos};
	} else {
		*pPart = AxisPart{nPos, 0, nSrcSize};
	}
	if ((int64_t)nPos + nSrcSize > nDstSize) pPart->nLen -= (int32_t)((int64_t)nPos + nSrcSize - nDstSize);
	return true;
}

void SetOut(CClip* p, const AxisPart& cX, const AxisPart& cY)
{
	p->nOutDstX = cX.nDst;
	p->nOutDstY = cY.nDst;
	p->nOutSrcX = cX.nSrc;
	p->nOutSrcY = cY.nSrc;
	p->nOutW = cX.nLen;
	p->nOutH = cY.nLen;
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
	AxisPart cX, cY;
	if (!OverlapOn(p->x, p->nSrcW, p->nDstW, &cX) || !OverlapOn(p->y, p->nSrcH, p->nDstH, &cY)) {
		p->nOutW = 0;
		p->nOutH = 0;
		return 0;
	}
	SetOut(p, cX, cY);
	return 1;
}

// Each axis apart: a clip fails when either axis does, and nothing is written then.
int ClipRegion(CClip* p)
{
	AxisPart cX, cY;
	if (!ClipRegionAxis(p->x, p->nDstW, p->nSrcW, p->nClipX, p->nClipW, p->nRectX, p->nRectW, &cX.nDst, &cX.nSrc,
			&cX.nLen) ||
		!ClipRegionAxis(p->y, p->nDstH, p->nSrcH, p->nClipY, p->nClipH, p->nRectY, p->nRectH, &cY.nDst, &cY.nSrc,
			&cY.nLen))
		return 0;
	SetOut(p, cX, cY);
	return 1;
}
