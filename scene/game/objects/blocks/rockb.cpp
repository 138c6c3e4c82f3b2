/*
 * Rolls a boulder, drawn as a turning quad, and drops it into pits. One task keeps the record in
 * pUser and moves between Wait, Slide and Fall; the hero's push reaches it as a flag and a
 * direction on the tag of cHitArea. Wait and Slide both test for a pit, so it can fall at rest or
 * rolling, and Fall ends by releasing record and task.
 */
#include "scene/game/objects/blocks/rockb.h"

#include <algorithm>

#include "scene/framecell.h"
#include "scene/game/draw/bouldershape.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// The line makes it in P_MONS, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CRockB)) + 2 * PoolBlockBytes(sizeof(CHitTag)) <= P_MONS_SIZE.nRoomBytes,
	"a boulder and its two tags fit P_MONS's room");

constexpr int QUAD_LAYER = 8;
constexpr float SIZE = 32;
constexpr int32_t MAP_BOX = 31;  // the map test's rectangle
constexpr float LOW_D = 12, LOW_SZ = 8;
constexpr float SHADOW_DY = 28;
constexpr int16_t PUSH_FRAMES = 30;
constexpr float ROLL_STEP = 0.2f, ROLL_TURN = 0.05f;
constexpr float STRETCH_STEP = 0.2f, STRETCH_END = 8;
constexpr float FALL_SHRINK = 0.4f, FALL_TURN = 0.1f, FALL_DRIFT = 0.2f;
constexpr int16_t FALL_DARKEN = 4, DARK_MAX = 255;

CRockB* Record(TCB* pTcb)
{
	return static_cast<CRockB*>(pTcb->pUser);
}

}  // namespace

void CRockB::Create(float x, float y, int nOption)
{
	TCB* pTcb = CreateRecordTask<CRockB>(&Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CRockB* pObj = Record(pTcb);
	pObj->fX = x;
	pObj->fY = y;
	pObj->fScale = SIZE;
	pObj->pQuad = CreateBoulderQuad((nOption & ROCKB_LOWER_ROW) != 0, QUAD_LAYER);
	pObj->pShadow = CreateBoulderShadow(x, y + SHADOW_DY, 0);
	RegisterSolidArea(&pObj->cHitArea, x, y, SIZE, SIZE, HITKIND_HARD, nullptr, false);
	RegisterSolidArea(&pObj->cLowArea, x + LOW_D, y + LOW_D, LOW_SZ, LOW_SZ, HITKIND_THROWN, nullptr, true);
	// UpdateQuad reads pQuad, so a partly made boulder is given back first. Release then gets
	// whatever was made, with null for the rest.
	if (!pObj->pQuad || !pObj->pShadow || !pObj->cHitArea.pTag || !pObj->cLowArea.pTag) {
		pObj->Release(pTcb);
		return;
	}
	pObj->UpdateQuad();
}

// Placed by its middle, 16 pixels in from the corner, so it shrinks inward: a boulder at (64, 48)
// stays centred on (80, 64).
void CRockB::UpdateQuad()
{
	PlaceQuadCorners(&pQuad->cPrm, BOULDER_CORNERS, fScale, fAngle, fX + SIZE / 2, fY + SIZE / 2);
}

void CRockB::Place()
{
	UpdateQuad();
	cHitArea.x = fX;
	cHitArea.y = fY;
	cLowArea.x = fX + LOW_D;
	cLowArea.y = fY + LOW_D;
	pShadow->cPrm.x = (int16_t)fX;
	pShadow->cPrm.y = (int16_t)(fY + SHADOW_DY);
}

// Tests one point, 31 / 2 = 15 pixels in from the corner. nCount is cleared because Fall reuses it
// as darkness. On true the state is already Fall, so the caller must not set another.
bool CRockB::FallIntoPit(TCB* pTcb)
{
	if (!IsPitAt((int32_t)fX + MAP_BOX / 2, (int32_t)fY + MAP_BOX / 2)) return false;
	CHitArea::ChangeGroup(&cHitArea, HITGROUP_NEUTRAL);
	CHitArea::ChangeGroup(&cLowArea, HITGROUP_NEUTRAL);
	gDSound.Play(SE_DROP);
	nCount = 0;
	ChangeObjectState(pTcb, &Fall, Tag());
	return true;
}

void CRockB::Wait(TCB* pTcb)
{
	CRockB* p = Record(pTcb);
	CHitTag* pTag = p->Tag();
	if ((p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) && (p->cHitArea.nKindRecv & HITKIND_SWORD))
		gDSound.Play(SE_CLINK);
	if (pTag->nFlags & TAGFLAG_PUSHED) {
		pTag->nFlags &= ~TAGFLAG_PUSHED;
		// Rolling needs a count above 30, so the 31st pushed frame starts it. The count stops at
		// 31 and cannot overflow while the glove is missing.
		p->nCount = (int16_t)std::min(p->nCount + 1, PUSH_FRAMES + 1);
		if (p->nCount > PUSH_FRAMES && gGAMEDATA.HasItem(ITEMBIT_POWER_GLOVE)) {
			p->nDir = pTag->nMsg;
			p->nCount = 0;
			p->fSlide = 0;
			gDSound.Play(SE_RUMBLE);
			ChangeObjectState(pTcb, &Slide, pTag);
			return;
		}
	} else {
		p->nCount = 0;
	}
	p->FallIntoPit(pTcb);
}

void CRockB::Slide(TCB* pTcb)
{
	CRockB* p = Record(pTcb);
	CHitTag* pTag = p->Tag();
	bool bLast = false;
	// Steps of 0.2 pass 8 after about 41 frames. Only then is the push flag read: if set, the
	// boulder rolls on the same way, as nDir is not read again; if clear, this frame is the last.
	p->fSlide += STRETCH_STEP;
	if (p->fSlide > STRETCH_END) {
		if (pTag->nFlags & TAGFLAG_PUSHED) {
			pTag->nFlags &= ~TAGFLAG_PUSHED;
			p->fSlide = 0;
		} else {
			p->fSlide = STRETCH_END;
			bLast = true;
		}
	}
	if (p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);
	const float x0 = p->fX, y0 = p->fY;
	StepInDir(&p->fX, &p->fY, p->nDir, ROLL_STEP);
	p->fAngle += ROLL_TURN * DirTurnSign(p->nDir);
	// A blocked step is taken back, yet the turn and fSlide still advance, so the stretch ends
	// after the usual time.
	if (IsHeavyMoveBlocked(p->fX, p->fY, SIZE, SIZE, &p->cHitArea, (int32_t)p->fX, (int32_t)p->fY, MAP_BOX, MAP_BOX)) {
		p->fX = x0;
		p->fY = y0;
	}
	// Returning here keeps the change to Wait below from replacing Fall.
	if (p->FallIntoPit(pTcb)) return;
	p->Place();
	if (!bLast) return;
	p->nCount = 0;
	ChangeObjectState(pTcb, &Wait, pTag);
}

void CRockB::Fall(TCB* pTcb)
{
	CRockB* p = Record(pTcb);
	p->fScale -= FALL_SHRINK;
	// Losing 0.4 a frame from 32 gives a fall of about 80 frames.
	if (p->fScale < FALL_SHRINK) {
		p->Release(pTcb);
		return;
	}
	StepInDir(&p->fX, &p->fY, p->nDir, FALL_DRIFT);
	p->fAngle += FALL_TURN * DirTurnSign(p->nDir);
	// Gives black an alpha of 4, 8, 12 and so on, held at 255 from the 64th frame.
	p->nCount = (int16_t)std::min(p->nCount + FALL_DARKEN, (int)DARK_MAX);
	CQuadPrm& q = p->pQuad->cPrm;
	q.flags |= SPR_COLOR;
	for (int i = 0; i < 4; ++i) {
		q.a[i] = p->nCount;
		q.r[i] = q.g[i] = q.b[i] = 0;
	}
	// Only the quad follows the drift; the areas stay where the fall began.
	p->UpdateQuad();
	SetSpriteHidden(p->pShadow, true);
}

// pTcb is a parameter, so it can still be used after delete this; callers must return without
// touching the record.
void CRockB::Release(TCB* pTcb)
{
	ReleaseSolidArea(&cHitArea);
	ReleaseSolidArea(&cLowArea);
	ReleaseMapQuad(pQuad);
	ReleaseMapSprite(pShadow);
	delete this;
	pTcb->pPool->KillTask(pTcb);
}
