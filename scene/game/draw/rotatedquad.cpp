/*
 * Builds map quads and positions them. A quad is created with all four corners at (0, 0) and
 * registered in its layer; the placing functions later write only x and y, so depth, texture
 * corners and flags stay as created.
 */
#include "scene/game/draw/rotatedquad.h"

#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteprm.h"

namespace {

constexpr float LAYER_DEPTH = 0.01f;

}  // namespace

void PlaceQuadCorners(CQuadPrm* pPrm, const CVec2 (&aLocal)[4], float fScale, float fAngle, float x, float y)
{
	// The move comes last, so scaling and turning are about the local origin.
	PlaceQuadCornersBy(pPrm, aLocal, Mul33(Mul33(MakeScale33(fScale), MakeRotate33(fAngle)), MakeTranslate33(x, y)));
}

void PlaceQuadCornersBy(CQuadPrm* pPrm, const CVec2 (&aLocal)[4], const CMat33& cPlace)
{
	for (int i = 0; i < 4; ++i) {
		const CVec2 p = Transform2(cPlace, aLocal[i]);
		// The cast truncates toward zero: 3.7 gives 3 and -3.7 gives -3.
		pPrm->x[i] = (int16_t)p.x;
		pPrm->y[i] = (int16_t)p.y;
	}
}

CMapQuad* CreatePictureQuad(uint8_t nBank, const uint16_t (&aU)[4], const uint16_t (&aV)[4], uint32_t nFlags,
	int nLayer)
{
	// Layer 7, for example, gives depth 0.07.
	return CreatePictureQuadAtDepth(nBank, aU, aV, nFlags, nLayer, (float)nLayer * LAYER_DEPTH);
}

CMapQuad* CreatePictureQuadAtDepth(uint8_t nBank, const uint16_t (&aU)[4], const uint16_t (&aV)[4], uint32_t nFlags,
	int nLayer, float fDepth)
{
	CSpriteMgr& cSprites = GOS.GetContext()->cSpriteMgr;
	CMapQuad* pQuad = cSprites.Create<CMapQuad>();
	if (!pQuad) return nullptr;
	CQuadPrm& q = pQuad->cPrm;
	q.bank = nBank;
	for (int i = 0; i < 4; ++i) {
		q.x[i] = q.y[i] = 0;
		q.z[i] = fDepth;
		q.u[i] = aU[i];
		q.v[i] = aV[i];
		q.a[i] = q.r[i] = q.g[i] = q.b[i] = 0;
	}
	q.flags = nFlags;
	cSprites.Register(pQuad, nLayer);
	return pQuad;
}
