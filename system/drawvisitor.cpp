#include "system/drawvisitor.h"

#include <algorithm>

#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "system/gos.h"
#include "system/meshbank.h"
#include "system/sprite/mapscroll.h"
#include "system/sprite/spriteflags.h"
#include "system/texturebank.h"

namespace {

// The screen position of a map position.
int32_t MapToScreenX(int32_t x)
{
	return x - gMapScroll.x;
}

int32_t MapToScreenY(int32_t y)
{
	return y - gMapScroll.y;
}

Pal8Rule SpritePal8Rule(uint32_t nFlags)
{
	if (nFlags & SPR_ALPHA) return PAL8_HALF;
	if (nFlags & SPR_ADD) return PAL8_ADD;
	return PAL8_KEY;
}

// The first blit whose flags match, in this order: paletted, additive,
// subtractive, tinted and blended, blended, tinted, mirrored, keyed.
template <class TPrm>
void BltSprite(int32_t x, int32_t y, const TPrm& prm, uint32_t nFlags)
{
	CImage32* pScreen = GetScreen();
	if (nFlags & SPR_PAL8) {
		BltTexture8(pScreen, x, y, prm.bank, prm.u, prm.v, prm.w, prm.h, SpritePal8Rule(nFlags));
		return;
	}
	const CImage32* pTex = GetTexture(prm.bank);
	const int32_t l = prm.u, t = prm.v, r = prm.u + prm.w, b = prm.v + prm.h;
	if (nFlags & SPR_ADD) pScreen->BltAdd(x, y, pTex, l, t, r, b, SPRITE_KEY);
	else if (nFlags & SPR_SUB) pScreen->BltSub(x, y, pTex, l, t, r, b, SPRITE_KEY);
	else if ((nFlags & SPR_ALPHA) && (nFlags & SPR_COLOR))
		pScreen->BltTintAlpha(x, y, pTex, l, t, r, b, prm.color, prm.alpha, SPRITE_KEY);
	else if (nFlags & SPR_ALPHA) pScreen->BltAlpha(x, y, pTex, prm.alpha, l, t, r, b, SPRITE_KEY);
	else if (nFlags & SPR_COLOR) pScreen->BltTint(x, y, pTex, l, t, r, b, prm.color, SPRITE_KEY);
	else if (nFlags & (SPR_FLIPX | SPR_FLIPY))
		pScreen->BltFlip(x, y, pTex, l, t, r, b, (nFlags & SPR_FLIPX) ? 1 : 0, (nFlags & SPR_FLIPY) ? 1 : 0, SPRITE_KEY);
	else pScreen->BltKey(x, y, pTex, l, t, r, b, SPRITE_KEY);
}

// Every quad and mesh sets all modes, so nothing drawn before changes it.
void SetRenderModes(uint32_t nFlags, uint8_t nAlpha, const uint32_t* pModulation)
{
	CRender3D* pRender = GetRender3D();
	pRender->ClearVertexColor();
	pRender->ClearColor();
	pRender->ClearBlend();
	if (nFlags & SPR_COLOR) pRender->SetVertexColor();
	if (pModulation && (nFlags & SPR_MODULATE))
		pRender->SetColor((uint8_t)(*pModulation >> 24), (uint8_t)(*pModulation >> 16), (uint8_t)(*pModulation >> 8),
			(uint8_t)*pModulation);
	if (nFlags & SPR_ADD) pRender->SetAdd();
	else if (nFlags & SPR_ALPHA) pRender->SetAlpha(nAlpha);
}

CRenderCorner QuadCorner(const CQuadPrm& prm, int i, int32_t dx, int32_t dy)
{
	return CRenderCorner{prm.x[i] + dx, prm.y[i] + dy, prm.z[i], prm.u[i], prm.v[i], prm.r[i], prm.g[i], prm.b[i],
		prm.a[i]};
}

// The triangles (0, 1, 2) and (0, 2, 3), every corner moved by (dx, dy).
void FillQuad(const CQuadPrm& prm, int32_t dx, int32_t dy)
{
	SetRenderModes(prm.flags, prm.alpha, nullptr);
	CImage32* pTex = GetTexture(prm.bank);
	const CRenderCorner c0 = QuadCorner(prm, 0, dx, dy);
	GetRender3D()->FillTriangle(GetScreen(), pTex, c0, QuadCorner(prm, 1, dx, dy), QuadCorner(prm, 2, dx, dy));
	GetRender3D()->FillTriangle(GetScreen(), pTex, c0, QuadCorner(prm, 2, dx, dy), QuadCorner(prm, 3, dx, dy));
}

// One axis of a frame: offset d of a destination n long reads a source m
// long from its start in the destination's first half and from its end in
// the second, one to one, so both edges keep every pixel.
int32_t FrameOffset(int32_t d, int32_t n, int32_t m)
{
	const int32_t nFirstHalf = (m + 1) / 2;
	if (d < n - n / 2) return std::min(d, nFirstHalf - 1);
	return m - 1 - std::min(n - 1 - d, std::max(m - nFirstHalf - 1, 0));
}

// The picture of corners 0 and 2 over the rectangle of corners 0 and 2 (in
// either order), keyed, every corner moved by (dx, dy); depth plays no part.
void DrawFrame(const CQuadPrm& prm, int32_t dx, int32_t dy)
{
	const CImage32* pTex = GetTexture(prm.bank);
	CImage32* pScreen = GetScreen();
	const int32_t x0 = std::min(prm.x[0], prm.x[2]) + dx, x1 = std::max(prm.x[0], prm.x[2]) + dx;
	const int32_t y0 = std::min(prm.y[0], prm.y[2]) + dy, y1 = std::max(prm.y[0], prm.y[2]) + dy;
	const int32_t l = std::min(prm.u[0], prm.u[2]), t = std::min(prm.v[0], prm.v[2]);
	const int32_t r = std::min<int32_t>(std::max(prm.u[0], prm.u[2]), pTex->GetWidth());
	const int32_t b = std::min<int32_t>(std::max(prm.v[0], prm.v[2]), (int32_t)pTex->GetHeight());
	if (r <= l || b <= t) return;
	const int32_t nLeft = std::max(x0, 0), nRight = std::min(x1, pScreen->GetWidth());
	const int32_t nTop = std::max(y0, 0), nBottom = std::min(y1, (int32_t)pScreen->GetHeight());
	for (int32_t y = nTop; y < nBottom; ++y) {
		const uint32_t* pSrc =
			reinterpret_cast<const uint32_t*>(pTex->GetLine((uint32_t)(t + FrameOffset(y - y0, y1 - y0, b - t)))) + l;
		uint32_t* pDst = reinterpret_cast<uint32_t*>(pScreen->GetLine((uint32_t)y));
		for (int32_t x = nLeft; x < nRight; ++x) {
			const uint32_t c = pSrc[FrameOffset(x - x0, x1 - x0, r - l)];
			if (c != SPRITE_KEY) pDst[x] = c;
		}
	}
}

// A frame or the two triangles.
void DrawQuadPrm(const CQuadPrm& prm, int32_t dx, int32_t dy)
{
	if (prm.flags & SPR_FRAME)
		DrawFrame(prm, dx, dy);
	else
		FillQuad(prm, dx, dy);
}

}  // namespace

void CDrawVisitor::DrawMesh(CMeshPrm* pPrm)
{
	if (pPrm->flags & SPR_HIDE) return;
	SetRenderModes(pPrm->flags, pPrm->alpha, &pPrm->color);
	GetRender3D()->SetWorld(&pPrm->world);
	const Mesh* pMesh = GetMeshBankMesh(pPrm->meshBank, pPrm->meshIndex);
	GetRender3D()->DrawMesh(GetScreen(), pMesh, GetTexture(pPrm->texBank));
}

void CDrawVisitor::DrawMapQuad(CQuadPrm* pPrm)
{
	if (pPrm->flags & SPR_HIDE) return;
	DrawQuadPrm(*pPrm, MapToScreenX(0), MapToScreenY(0));
}

void CDrawVisitor::DrawMapSprite(CMapSpritePrm* pPrm)
{
	if (pPrm->flags & SPR_HIDE) return;
	// Map sprites know no subtractive blit: the next rows decide.
	BltSprite(MapToScreenX(pPrm->x + pPrm->ox), MapToScreenY(pPrm->y + pPrm->oy), *pPrm, pPrm->flags & ~SPR_SUB);
}

void CDrawVisitor::DrawQuad(CQuadPrm* pPrm)
{
	if (pPrm->flags & SPR_HIDE) return;
	DrawQuadPrm(*pPrm, 0, 0);
}

void CDrawVisitor::DrawSprite(CSpritePrm* pPrm)
{
	if (pPrm->flags & SPR_HIDE) return;
	BltSprite(pPrm->x, pPrm->y, *pPrm, pPrm->flags);
}
