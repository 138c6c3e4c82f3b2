/*
 * Draws rectangle outlines by stretching one framed quad between two opposite corners. Both box
 * types create their quad through CreateBoxQuad; later moves rewrite only the corner coordinates,
 * and showing or hiding changes only the hide flag. The only state is pQuad, which Create sets, so
 * Create must come before any other method. When the pool is empty pQuad is null and the later
 * calls do nothing.
 */
#include "scene/game/draw/box.h"

#include "scene/framecell.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int BOX_LAYER = 0;
// The outline picture in texture bank 0, corners in quad order.
constexpr uint16_t BOX_U[4] = {192, 256, 256, 192};
constexpr uint16_t BOX_V[4] = {0, 0, 48, 48};

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

// Top-left, top-right, bottom-right, bottom-left.
void SetBoxCorners(CQuadPrm* pPrm, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	// Corners (10, 20) and (42, 68) give x = {10, 42, 42, 10} and y = {20, 20, 68, 68}. This order
	// must match BOX_U and BOX_V, or the picture is twisted.
	const int16_t x[4] = {x1, x2, x2, x1};
	const int16_t y[4] = {y1, y1, y2, y2};
	for (int i = 0; i < 4; ++i) {
		pPrm->x[i] = x[i];
		pPrm->y[i] = y[i];
	}
}

// A box quad of the current process on layer 0, or null when the pool is empty.
template <class T>
T* CreateBoxQuad(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t nFlags)
{
	T* pQuad = SpriteMgr().Create<T>();
	if (!pQuad) return nullptr;  // the pool has reported it
	CQuadPrm* pPrm = &pQuad->cPrm;
	SetBoxCorners(pPrm, x1, y1, x2, y2);
	for (int i = 0; i < 4; ++i) {
		pPrm->z[i] = 0;
		pPrm->u[i] = BOX_U[i];
		pPrm->v[i] = BOX_V[i];
		pPrm->a[i] = pPrm->r[i] = pPrm->g[i] = pPrm->b[i] = 0;
	}
	pPrm->bank = 0;
	// SPR_FRAME is added for both kinds of box; nFlags carries only what differs, such as SPR_HIDE
	// for a map box.
	pPrm->flags = nFlags | SPR_FRAME;
	SpriteMgr().Register(pQuad, BOX_LAYER);
	return pQuad;
}

template <class T>
void SetBoxRect(T* pQuad, int16_t x, int16_t y, int16_t w, int16_t h)
{
	// The sums are made as int and narrowed again, so x + w and y + h must fit in int16_t.
	if (pQuad) SetBoxCorners(&pQuad->cPrm, x, y, (int16_t)(x + w), (int16_t)(y + h));
}

template <class T>
void SetBoxHidden(T* pQuad, bool bHide)
{
	// Only SPR_HIDE changes, so SPR_FRAME survives any number of hides and shows.
	if (pQuad) SetSpriteHidden(pQuad, bHide);
}

}  // namespace

void CScreenBox::Create(int16_t x, int16_t y, int16_t w, int16_t h)
{
	// A box at (8, 16) of size 32 x 24 gets the corners (8, 16) and (40, 40).
	pQuad = CreateBoxQuad<CScreenQuad>(x, y, (int16_t)(x + w), (int16_t)(y + h), 0);
}

void CScreenBox::SetRect(int16_t x, int16_t y, int16_t w, int16_t h)
{
	SetBoxRect(pQuad, x, y, w, h);
}

void CScreenBox::SetCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	if (pQuad) SetBoxCorners(&pQuad->cPrm, x1, y1, x2, y2);
}

void CScreenBox::Show()
{
	SetBoxHidden(pQuad, false);
}

void CScreenBox::Hide()
{
	SetBoxHidden(pQuad, true);
}

void CMapBox::Create(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	pQuad = CreateBoxQuad<CMapQuad>(x1, y1, x2, y2, SPR_HIDE);
}

void CMapBox::CreateRect(int16_t x, int16_t y, int16_t w, int16_t h)
{
	Create(x, y, (int16_t)(x + w), (int16_t)(y + h));
}

void CMapBox::SetRect(int16_t x, int16_t y, int16_t w, int16_t h)
{
	SetBoxRect(pQuad, x, y, w, h);
}

void CMapBox::Show()
{
	SetBoxHidden(pQuad, false);
}

void CMapBox::Release()
{
	if (!pQuad) return;
	SpriteMgr().Unregister(pQuad);
	SpriteMgr().Release(pQuad);
	// Clearing the pointer makes a second Release, or a late SetRect or Show, do nothing instead
	// of using a released quad.
	pQuad = nullptr;
}
