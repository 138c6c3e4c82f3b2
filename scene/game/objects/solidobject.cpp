#include "scene/game/objects/solidobject.h"

#include <cstdio>

#include "scene/framecell.h"
#include "scene/game/draw/box.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/hero/player.h"
#include "scene/game/stage/area.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/memory/currentpool.h"
#include "system/process.h"

namespace {

constexpr uint8_t BOULDER_BANK = 2;
constexpr uint16_t BOULDER_U0 = 224, BOULDER_U1 = 255;
constexpr uint16_t BOULDER_V0 = 112, BOULDER_V1 = 143, BOULDER_V_LOWER = 31;  // the second row starts where the first ends
constexpr int SHADOW_LAYER = 10;
constexpr uint8_t SHADOW_ALPHA = 128;
constexpr FrameCell SHADOW_FRAME = {1, 64, 40, 32, 8};

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

}  // namespace

void* CPoolRecord::operator new(size_t nBytes) noexcept
{
	return GosPoolAlloc(nBytes, CurrentPool());
}

void CPoolRecord::operator delete(void* p)
{
	if (p) GosPoolFree(p, CurrentPool());
}

void ChangeObjectState(TCB* pTcb, TaskFunc pState, CHitTag* pTag, uint32_t nKeep)
{
	if (pTag) pTag->nFlags &= nKeep | TAGFLAG_DISABLED;
	pTcb->pPool->ChangeTask(pTcb, pState);
}

void StartNamedEvent(const char* pFormat, const char* pName)
{
	if (!pName || !pName[0]) return;
	char label[AREA_LABEL_SZ];
	std::snprintf(label, sizeof(label), pFormat, pName);
	StartEvent(label);
}

void ReleaseMapSprite(CMapSprite* pSprite)
{
	if (!pSprite) return;
	SpriteMgr().Unregister(pSprite);
	SpriteMgr().Release(pSprite);
}

void ReleaseMapQuad(CMapQuad* pQuad)
{
	if (!pQuad) return;
	SpriteMgr().Unregister(pQuad);
	SpriteMgr().Release(pQuad);
}

CMapQuad* CreateBoulderQuad(bool bLowerRow, int nLayer)
{
	CMapQuad* pQuad = SpriteMgr().Create<CMapQuad>();
	if (!pQuad) return nullptr;
	CQuadPrm& q = pQuad->cPrm;
	const uint16_t v0 = (uint16_t)(BOULDER_V0 + (bLowerRow ? BOULDER_V_LOWER : 0));
	const uint16_t v1 = (uint16_t)(BOULDER_V1 + (bLowerRow ? BOULDER_V_LOWER : 0));
	const uint16_t u[4] = {BOULDER_U0, BOULDER_U1, BOULDER_U1, BOULDER_U0};
	const uint16_t v[4] = {v0, v0, v1, v1};
	q.bank = BOULDER_BANK;
	for (int i = 0; i < 4; ++i) {
		q.x[i] = q.y[i] = 0;
		q.z[i] = 0;
		q.u[i] = u[i];
		q.v[i] = v[i];
		q.a[i] = q.r[i] = q.g[i] = q.b[i] = 0;
	}
	q.flags = 0;
	SpriteMgr().Register(pQuad, nLayer);
	return pQuad;
}

const CVec2 BOULDER_CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

CMapSprite* CreateBoulderShadow(float x, float y, uint32_t nFlags)
{
	CMapSprite* pShadow =
		CreateFrameSprite<CMapSprite>(SHADOW_FRAME, (int16_t)x, (int16_t)y, SPR_ALPHA | nFlags, SHADOW_LAYER);
	if (pShadow) pShadow->cPrm.alpha = SHADOW_ALPHA;
	return pShadow;
}

void CreateOutline(CMapBox* pBox, float x, float y, float w, float h)
{
	pBox->CreateRect((int16_t)x, (int16_t)y, (int16_t)w, (int16_t)h);
	if (gAPPWORK.bEditVisible) pBox->Show();
}

void SetOutline(CMapBox* pBox, const CHitArea& cArea)
{
	pBox->SetRect((int16_t)cArea.x, (int16_t)cArea.y, (int16_t)cArea.w, (int16_t)cArea.h);
}

void RegisterSolidArea(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind, const char* pName,
	bool bTagDisabled)
{
	CHitArea::Init(pArea, x, y, w, h, nKind);
	CHitArea::Register(pArea, HITGROUP_TAGGED);
	if (CHitArea::AttachTag(pArea, TAGID_SOLID, pName) && bTagDisabled) CHitArea::DisableTag(pArea);
}

void ReleaseSolidArea(CHitArea* pArea)
{
	CHitArea::Unregister(pArea);
	CHitArea::FreeTag(pArea);
}

bool IsMapWallInRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
	// Off the map counts as a wall, so nothing is pushed off it.
	if (!IsRectInMap(x, y, w, h)) return true;
	return MapHitTest(x, y, w, h) != 0;
}

bool IsHeavyMoveBlocked(float x, float y, float w, float h, const CHitArea* pSelf, int32_t mx, int32_t my,
	int32_t mw, int32_t mh)
{
	return IsMonsInRect(x, y, w, h) || FindTagInRectExcept(x, y, w, h, pSelf) || IsMapWallInRect(mx, my, mw, mh);
}

bool IsPitAt(int32_t x, int32_t y)
{
	if (x < 0 || y < 0) return false;
	return (HanteiData.GetAttr(MapB.GetChip(x / MAP_CHIP_SZ, y / MAP_CHIP_SZ)) & MAPCHR_ATR_RAKKA) != 0;
}

void StepInDir(float* pX, float* pY, int32_t nDir, float fStep)
{
	switch (nDir) {
	case DIRVEC_D: *pY += fStep; break;
	case DIRVEC_U: *pY -= fStep; break;
	case DIRVEC_L: *pX -= fStep; break;
	case DIRVEC_R: *pX += fStep; break;
	default: break;
	}
}

float DirTurnSign(int32_t nDir)
{
	switch (nDir) {
	case DIRVEC_D:
	case DIRVEC_R: return 1.0f;
	case DIRVEC_U:
	case DIRVEC_L: return -1.0f;
	default: return 0.0f;
	}
}
