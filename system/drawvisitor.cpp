#include "system/drawvisitor.h"

#include "libimgp/blendop.h"
#include "libimgp/blit8.h"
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

const CBlendOp* Pal8BlendOp(uint32_t nFlags)
{
	if (nFlags & SPR_ALPHA) return &g_BlendHalf;
	if (nFlags & SPR_ADD) return &g_BlendAdd;
	return &g_BlendKey;
}

// The first blit whose flags match, in this order: paletted, additive,
// subtractive, tinted and blended, blended, tinted, mirrored, keyed.
template <class TPrm>
void BltSprite(int32_t x, int32_t y, const TPrm& prm, uint32_t nFlags)
{
	CImage32* pScreen = GetScreen();
	if (nFlags & SPR_PAL8) {
		BltPal8(pScreen, x, y, prm.u, prm.v, prm.w, prm.h, GetTexture8(prm.bank), GetPalette8(prm.bank),
			Pal8BlendOp(nFlags));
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
	FillQuad(*pPrm, MapToScreenX(0), MapToScreenY(0));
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
	FillQuad(*pPrm, 0, 0);
}

void CDrawVisitor::DrawSprite(CSpritePrm* pPrm)
{
	if (pPrm->flags & SPR_HIDE) return;
	BltSprite(pPrm->x, pPrm->y, *pPrm, pPrm->flags);
}
