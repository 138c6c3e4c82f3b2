/*
 * Makes a warp over map cells that runs its own event when the hero comes onto it and is not in
 * the air. Create builds the sprite and a tagged area named after the cell. On each turn Wait asks
 * IsUsed: if the warp is in use it runs the label once per entry, and if not it lets TakeMessage
 * act on the tag's messages.
 */
#include "scene/game/objects/triggers/warpmchr.h"

#include <cstdio>

#include "scene/framecell.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/stage/area.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

// The line makes it in P_EFFECT, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CWarpMchr)) + PoolBlockBytes(sizeof(CHitTag)) <= P_EFFECT_SIZE.nRoomBytes,
	"a warp and its tag fit P_EFFECT's room");

constexpr int WARP_LAYER = 10;

CWarpMchr* Record(TCB* pTcb)
{
	return static_cast<CWarpMchr*>(pTcb->pUser);
}

}  // namespace

void CWarpMchr::Create(int nCellX, int nCellY, int nCellW, int nCellH, int nBank, int u, int v, int w, int h,
	int nOption)
{
	TCB* pTcb = CreateRecordTask<CWarpMchr>(&Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CWarpMchr* pObj = Record(pTcb);
	pObj->nCellX = nCellX;
	pObj->nCellY = nCellY;
	pObj->nFlags = nOption;
	const FrameCell cCell = {(uint16_t)nBank, (uint16_t)u, (uint16_t)v, (uint16_t)w, (uint16_t)h};
	const float x = (float)(nCellX * MAP_CHIP_SZ), y = (float)(nCellY * MAP_CHIP_SZ);
	pObj->pSprite = CreateFrameSprite<CMapSprite>(
		cCell, (int16_t)x, (int16_t)y, nOption & WARPMCHR_HIDDEN ? SPR_HIDE : 0, WARP_LAYER);
	char name[HITTAG_NAME_SZ];
	// Cell 5, 12 gives the tag "WARP0512", so RunLabel runs "*WARP0512".
	std::snprintf(name, sizeof(name), "WARP%02d%02d", nCellX, nCellY);
	RegisterSolidArea(&pObj->cHitArea, x, y, (float)(nCellW * MAP_CHIP_SZ), (float)(nCellH * MAP_CHIP_SZ), 0, name,
		true);
	if (!pObj->pSprite || !pObj->cHitArea.pTag) {
		// The area is already in its group here, whichever part failed, so it must come out before
		// the record is deleted.
		ReleaseSolidArea(&pObj->cHitArea);
		ReleaseMapSprite(pObj->pSprite);
		delete pObj;
		pTcb->pPool->KillTask(pTcb);
	}
}

bool CWarpMchr::IsUsed() const
{
	// The sprite's visibility plays no part: a hidden warp still works.
	return !(nFlags & WARPMCHR_OFF) && (cHitArea.nHit & HitFrom(HITGROUP_PLAYER)) && !(cHitArea.nKindRecv & HITKIND_AIRBORNE);
}

void CWarpMchr::TakeMessage()
{
	CHitTag* pTag = cHitArea.pTag;
	// One message is taken a turn: with both set, MSG1 is handled now and MSG2 on the next turn
	// that gets here.
	if (pTag->nFlags & TAGFLAG_MSG1) {
		pTag->nFlags &= ~TAGFLAG_MSG1;
		ToggleSpriteHidden(pSprite);
	} else if (pTag->nFlags & TAGFLAG_MSG2) {
		pTag->nFlags &= ~TAGFLAG_MSG2;
		nFlags ^= WARPMCHR_OFF;
	}
}

void CWarpMchr::RunLabel() const
{
	char label[AREA_LABEL_SZ];
	std::snprintf(label, sizeof(label), "*%s", cHitArea.pTag->szName);
	RunEventScript(label);
}

void CWarpMchr::Wait(TCB* pTcb)
{
	CWarpMchr* p = Record(pTcb);
	// Coming in anew is leaving first, or the warp being switched on with the hero on it.
	if (!(p->cHitArea.nHit & HitFrom(HITGROUP_PLAYER)) || (p->nFlags & WARPMCHR_OFF)) p->bAsked = 0;
	if (!p->IsUsed()) {
		p->TakeMessage();
		return;
	}
	// A jump that stays over the area leaves bAsked set, so landing does not run the label again.
	if (p->bAsked) return;
	p->bAsked = 1;
	p->RunLabel();
}
