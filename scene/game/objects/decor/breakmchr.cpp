/*
 * Makes a floor cell crumble under the hero and puts another chip in its place. Wait watches a
 * neutral hit area in the middle of the cell, Shake counts down to the change, and Release ends
 * record and task.
 */
#include "scene/game/objects/decor/breakmchr.h"

#include "scene/game/effects/effect.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gosservice/dirtables.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"

namespace {

// The line makes it in P_EFFECT, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CBreakMchr)) <= P_EFFECT_SIZE.nRoomBytes, "a crumbling floor fits P_EFFECT's room");

constexpr float MIDDLE_D = 4, MIDDLE_SZ = 7;  // the cell's middle the hero's body must touch
constexpr int16_t FIRST_CRACK = 10, SECOND_CRACK = 20, CRUMBLE_END = 30;
constexpr int16_t DEBRIS_D = 4;  // stones and puffs from the cell's corner

CBreakMchr* Record(TCB* pTcb)
{
	return static_cast<CBreakMchr*>(pTcb->pUser);
}

void Stone(const CBreakMchr* p, int nDir8)
{
	CStoneHahen::Create((int16_t)(p->fX + DEBRIS_D), (int16_t)(p->fY + DEBRIS_D), nDir8);
}

void Dust(const CBreakMchr* p, int16_t dx)
{
	CSmokeMin::Create((int)(p->fX + dx), (int)(p->fY + DEBRIS_D), 0);
}

}  // namespace

void CBreakMchr::Create(int nCellX, int nCellY, int nChip)
{
	// The cast matches the one given to SetChip. A cell that already holds the new chip starts in
	// Done, which removes the task when it first runs.
	const bool bDone = MapB.GetChip(nCellX, nCellY) == (uint8_t)nChip;
	TCB* pTcb = CreateRecordTask<CBreakMchr>(bDone ? &Done : &Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CBreakMchr* pObj = Record(pTcb);
	pObj->nCellX = nCellX;
	pObj->nCellY = nCellY;
	pObj->fX = (float)(nCellX * MAP_CHIP_SZ);
	pObj->fY = (float)(nCellY * MAP_CHIP_SZ);
	pObj->nNewChip = nChip;
	CHitArea::Init(&pObj->cHitArea, pObj->fX + MIDDLE_D, pObj->fY + MIDDLE_D, MIDDLE_SZ, MIDDLE_SZ, 0);
	CHitArea::Register(&pObj->cHitArea, HITGROUP_NEUTRAL);
}

void CBreakMchr::Wait(TCB* pTcb)
{
	CBreakMchr* p = Record(pTcb);
	// Reads nHit, not nHitNew, so a hero who enters in the air is ignored at first but sets it off
	// on landing there.
	if (!(p->cHitArea.nHit & HitFrom(HITGROUP_PLAYER)) || (p->cHitArea.nKindRecv & HITKIND_AIRBORNE)) return;
	gDSound.Play(SE_RUMBLE);
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &Shake);
}

// Does not look at the hero again, so stepping off does not stop it. Cracks come at counts 10 and
// 20, and the cell gives way at 31, the first count above 30.
void CBreakMchr::Shake(TCB* pTcb)
{
	CBreakMchr* p = Record(pTcb);
	++p->nCount;
	if (p->nCount == FIRST_CRACK) {
		Dust(p, 0);
		Stone(p, DIR8_LU);
	} else if (p->nCount == SECOND_CRACK) {
		Dust(p, DEBRIS_D);
		Stone(p, DIR8_RU);
	} else if (p->nCount > CRUMBLE_END) {
		Dust(p, 0);
		Stone(p, DIR8_LU);
		Stone(p, DIR8_RU);
		MapB.SetChip((uint8_t)p->nNewChip, p->nCellX, p->nCellY);
		gDSound.Play(SE_CRASH);
		p->Release(pTcb);
	}
}

void CBreakMchr::Done(TCB* pTcb)
{
	Record(pTcb)->Release(pTcb);
}

// Deletes the record, so callers touch nothing of it afterwards.
void CBreakMchr::Release(TCB* pTcb)
{
	CHitArea::Unregister(&cHitArea);
	delete this;
	pTcb->pPool->KillTask(pTcb);
}
