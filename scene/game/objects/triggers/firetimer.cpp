/*
 * Burns a flame for a set number of turns, then ends it with smoke and a label. Create makes the
 * record, its task and its sprite, or leaves nothing. Burn counts the turns and steps the picture;
 * at the end it makes the smoke while the sprite can still be read, and hands over to Release.
 */
#include "scene/game/objects/triggers/firetimer.h"

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/stage/area.h"
#include "scene/soundslot.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/util/textcopy.h"

namespace {

// The line makes it in P_MONS, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CFireTimer)) <= P_MONS_SIZE.nRoomBytes, "a timed fire fits P_MONS's room");

constexpr int FLAME_LAYER = 7;
constexpr int16_t FLAME_DY = -4;
constexpr int16_t SMOKE_DY = 4;
// A timed fire shows the first 15 of the fire object's flames.
constexpr int FLAME_FRAMES = 15;

CFireTimer* Record(TCB* pTcb)
{
	return static_cast<CFireTimer*>(pTcb->pUser);
}

}  // namespace

void CFireTimer::Create(int16_t x, int16_t y, int nFrames, const char* pLabel, int)
{
	TCB* pTcb = CreateRecordTask<CFireTimer>(&Burn, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CFireTimer* pObj = Record(pTcb);
	pObj->pSprite = CreateFrameSprite<CMapSprite>(FireFlameFrame(0), x, y, SPR_PAL8 | SPR_ADD, FLAME_LAYER);
	if (!pObj->pSprite) {
		delete pObj;
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	pObj->pSprite->cPrm.oy = FLAME_DY;
	pObj->nFrames = nFrames;
	if (pLabel) CopyText(pObj->szLabel, sizeof(pObj->szLabel), pLabel);
	gDSound.Play(SE_RUMBLE);
}

void CFireTimer::Burn(TCB* pTcb)
{
	CFireTimer* p = Record(pTcb);
	const bool bOdd = p->nCount & 1;
	++p->nCount;
	// With nFrames 3 the flame lasts turns 1 to 3 and ends on the 4th; 0 or less ends it on the
	// first.
	if (p->nCount > p->nFrames) {
		const CMapSpritePrm& s = p->pSprite->cPrm;
		CSmokeMin::Create(s.x, s.y + SMOKE_DY, 0);
		p->Release(pTcb);
		return;
	}
	if (!bOdd) return;
	// Reached every second turn, so the 15 pictures repeat after 30 turns.
	p->nFrame = (p->nFrame + 1) % FLAME_FRAMES;
	ShowFrame(&p->pSprite->cPrm, FireFlameFrame(p->nFrame));
}

void CFireTimer::Release(TCB* pTcb)
{
	ReleaseMapSprite(pSprite);
	if (szLabel[0]) StartEvent(szLabel);
	// The label is part of the record, so it is started before this; afterwards only pTcb may be
	// used.
	delete this;
	pTcb->pPool->KillTask(pTcb);
}
