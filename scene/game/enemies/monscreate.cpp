/*
 * Builds and takes back what an enemy shows and is hit by. Creation fills the record, then makes
 * the sprites, and registers the hit area last, so a failure before that has only sprites and the
 * task to undo.
 */
#include "scene/game/enemies/monscreate.h"

#include "scene/game/draw/rotatedquad.h"
#include "scene/game/enemies/monsstep.h"
#include "system/sprite/sprite.h"

namespace {

// The hurt flash's red, half over the picture.
constexpr uint8_t FLASH_A = 128, FLASH_R = 255;

}  // namespace

bool HasMonsRoom(int nReserve)
{
	CProcess* pProcess = GOS.GetContext();
	const CTaskPool& cTasks = pProcess->cTaskPool;
	// Strictly more: with a reserve of 10, 10 free slots refuse and 11 pass, and both pools must
	// pass.
	return cTasks.GetTcbCount() - cTasks.GetLiveCount() > nReserve && pProcess->cSpriteMgr.GetFreeCount() > nReserve;
}

bool CreateMonsParts(TCB* pTcb, CMons& m, const MonsKind& k, float x, float y, const char* pLabel)
{
	m.nHp = k.nHp;
	m.fX = x;
	m.fY = y;
	CopyMonsLabel(m.szLabel, pLabel);
	m.pBody = CreateFrameSprite<CMapSprite>(k.pCells[0], (int16_t)x, (int16_t)y, 0, MONS_BODY_LAYER);
	if (k.pShadowCell)
		m.pShadow = CreateFrameSprite<CMapSprite>(*k.pShadowCell, (int16_t)x, (int16_t)y, SPR_ALPHA, MONS_SHADOW_LAYER);
	// A missing shadow is a failure only when the row asks for one.
	if (!m.pBody || (k.pShadowCell && !m.pShadow)) {
		ReleaseMonsSprites(m);
		pTcb->pPool->KillTask(pTcb);
		return false;
	}
	m.pBody->cPrm.color = MONS_BODY_COLOUR;
	m.pBody->cPrm.oy = k.nBodyOy;
	if (m.pShadow) m.pShadow->cPrm.alpha = MONS_SHADOW_ALPHA;
	// With y 100, an offset of 4 and a body drawn 8 lower, the area is made at 96.
	CHitArea::Init(&m.cHitArea, x + k.fAreaDx, y + k.fAreaDy - k.nBodyOy, k.fAreaW, k.fAreaH, k.nAreaKinds);
	CHitArea::Register(&m.cHitArea, k.nAreaGroup);
	return true;
}

void ReleaseMonsParts(CMons& m)
{
	// The group was given the area's address inside the record, so this must come before the
	// record goes.
	CHitArea::Unregister(&m.cHitArea);
	ReleaseMonsSprites(m);
}

void AbandonMons(TCB* pTcb, CMons& m)
{
	ReleaseMonsParts(m);
	pTcb->pPool->KillTask(pTcb);
}

CMapQuad* CreateMonsQuad(uint8_t nBank, const uint16_t (&aU)[4], const uint16_t (&aV)[4])
{
	CMapQuad* pQuad = CreatePictureQuadAtDepth(nBank, aU, aV, 0, MONS_BODY_LAYER, FLAT_QUAD_DEPTH);
	if (!pQuad) return nullptr;
	for (int i = 0; i < 4; ++i) {
		pQuad->cPrm.a[i] = FLASH_A;
		pQuad->cPrm.r[i] = FLASH_R;
	}
	return pQuad;
}
