/*
 * Runs the hero's shield as two tasks: a main task whose step is Hold, Busy, Aside or Stop, and a
 * draw task that then sets visibility and layer. The CShield object lives in the main task's work
 * area and the draw task reaches it through pUser, so both share one sprite, hit area and outline
 * box. The main steps follow the hero's state bits; Hold takes the hard bit off the area whenever
 * it leaves for another state, and Busy and Aside put it back when they return to Hold.
 */
#include "scene/game/hero/playershield.h"

#include <new>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int MAIN_LEVEL = 4;
constexpr int DRAW_LEVEL = 7;  // in P_PLAYER2, after every other step
constexpr int FIRST_LAYER = 8;
constexpr int FRONT_LAYER = 4;   // over the body (layer 6)
constexpr int BEHIND_LAYER = 9;  // under it
constexpr float AREA_SZ = 16;
constexpr int16_t CREATE_OX = 2;
constexpr int16_t CREATE_OY = -12;
constexpr uint32_t HANDS_FULL = PLAYER_HANDS_BUSY | PLAYER_ITEM_GET;
constexpr uint32_t ASIDE = PLAYER_SWING | PLAYER_AIRBORNE | PLAYER_ITEM_POSE;
constexpr int16_t ASIDE_END = 10;  // passed on the 11th frame after the last A
constexpr int16_t SPARK_HALF = 8;
constexpr FrameCell SHIELD_FRAME = {0, 240, 176, 14, 16};

static_assert(sizeof(CShield) < P_PLAYER_SIZE.nTcbWorkSize, "the shield fits its task's work area");

struct Offset {
	int16_t x, y;
};

// Held in front, by facing: the sprite's offset, and the area from the sprite's place plus that offset.
struct HeldPlace {
	Offset cSprite;
	Offset cArea;
	int16_t w, h;
};
constexpr HeldPlace HELD[4] = {
	{{0, -14}, {-4, 8}, 16, 8},
	{{-10, -28}, {0, 0}, 16, 8},
	{{-12, -17}, {0, 0}, 8, 16},
	{{6, -15}, {4, 0}, 8, 16},
};
constexpr Offset ASIDE_OFFSET[4] = {{6, -16}, {-14, -20}, {0, -15}, {0, -15}};

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

CShield* Shield(TCB* pTcb)
{
	return static_cast<CShield*>(pTcb->pWork);
}

void ChangeState(TCB* pTcb, TaskFunc pState)
{
	pTcb->pPool->ChangeTask(pTcb, pState);
}

bool IsDying(const CShield* p)
{
	return (p->pPlayer->nState & PLAYER_DYING) != 0;
}

}  // namespace

CShield* CShield::Create(CPlayer* pPlayer)
{
	// The static assertion covers the hero's process size; this covers whichever process is
	// current at the call, since the object is built inside that process's task work area.
	if (!GOS_VERIFY(sizeof(CShield)<GOS.GetContext()->GetTcbWorkSize())) return nullptr;
	TCB* pMain = CreateTask(&CShield::Hold, MAIN_LEVEL);
	if (!pMain) return nullptr;
	CShield* p = new (pMain->pWork) CShield();
	p->pPlayer = pPlayer;
	p->nCount = 0;
	const int16_t px = (int16_t)pPlayer->PixelX(), py = (int16_t)pPlayer->PixelY();
	const int16_t x = (int16_t)(px + CREATE_OX), y = (int16_t)(py + CREATE_OY);
	// Each part is made only when the one before it succeeded, so a null pDraw stands for a
	// failure at any stage and one branch can undo them all.
	p->pSprite = CreateFrameSprite<CMapSprite>(SHIELD_FRAME, px, py, 0, FIRST_LAYER);
	if (p->pSprite) p->cBox.CreateRect(x, y, (int16_t)AREA_SZ, (int16_t)AREA_SZ);
	TCB* pDraw = p->cBox.pQuad ? AddProcessTask("P_PLAYER2", &CShield::Draw, DRAW_LEVEL) : nullptr;
	if (!pDraw) {
		if (p->pSprite) SpriteMgr().Release(p->pSprite);
		p->cBox.Release();
		pMain->pPool->KillTask(pMain);
		return nullptr;
	}
	pDraw->pUser = p;
	p->pSprite->cPrm.ox = CREATE_OX;
	p->pSprite->cPrm.oy = CREATE_OY;
	// The area is registered only once nothing can fail any more, so the failure branch has no
	// registration to undo.
	CHitArea::Init(&p->cHitArea, x, y, AREA_SZ, AREA_SZ, HITKIND_HARD);
	CHitArea::Register(&p->cHitArea, HITGROUP_SHIELD);
	if (gAPPWORK.bEditVisible) p->cBox.Show();
	return p;
}

void CShield::Show()
{
	SetSpriteHidden(pSprite, false);
}

void CShield::FollowBody()
{
	const CMapSpritePrm& body = pPlayer->pSprite->cPrm;
	// Only the place is written here; Hold and Aside set the sprite's offset themselves after this
	// call.
	pSprite->cPrm.x = (int16_t)(pPlayer->PixelX() + body.ox);
	pSprite->cPrm.y = (int16_t)(pPlayer->PixelY() + body.oy + pPlayer->nAnim);
}

void CShield::AreaAtSprite()
{
	const CMapSpritePrm& s = pSprite->cPrm;
	cHitArea.x = (float)(s.x + s.ox);
	cHitArea.y = (float)(s.y + s.oy);
	cBox.SetRect((int16_t)cHitArea.x, (int16_t)cHitArea.y, (int16_t)cHitArea.w, (int16_t)cHitArea.h);
}

void CShield::Hold(TCB* pTcb)
{
	CShield* p = Shield(pTcb);
	CPlayer* pPlayer = p->pPlayer;
	CHitArea& a = p->cHitArea;
	if (IsDying(p)) {
		a.nKind &= ~HITKIND_HARD;
		ChangeState(pTcb, &CShield::Stop);
		return;
	}
	// Tested before the state changes below, so a touch that begins on the frame the hero's hands
	// fill still gives its clink and its state bit.
	if (a.nHitNew & HitFrom(HITGROUP_MONS)) {
		const CMapSpritePrm& s = p->pSprite->cPrm;
		gDSound.Play(SE_CLINK);
		CSwordHit::Create((int16_t)(s.x + s.ox - SPARK_HALF), (int16_t)(s.y + s.oy - SPARK_HALF));
		pPlayer->SetState(a.nKindRecv & HITKIND_HEAVY ? PLAYER_SHIELD_STRUCK : PLAYER_SHIELD_HIT);
	}
	if (pPlayer->nState & HANDS_FULL) {
		a.nKind &= ~HITKIND_HARD;
		ChangeState(pTcb, &CShield::Busy);
		return;
	}
	if (pPlayer->nState & ASIDE) {
		p->nCount = 0;
		a.nKind &= ~HITKIND_HARD;
		ChangeState(pTcb, &CShield::Aside);
		return;
	}
	if (pPlayer->nState & PLAYER_DASH)
		a.nKind |= HITKIND_HEAVY;
	else
		a.nKind &= ~HITKIND_HEAVY;
	const HeldPlace& c = HELD[pPlayer->nDir];
	p->FollowBody();
	CMapSpritePrm& s = p->pSprite->cPrm;
	s.ox = c.cSprite.x;
	s.oy = c.cSprite.y;
	// Facing 0 with the sprite at (100, 100): the offset (0, -14) and the area offset (-4, 8) give
	// an area at (96, 94), 16 by 8.
	a.x = (float)(s.x + s.ox + c.cArea.x);
	a.y = (float)(s.y + s.oy + c.cArea.y);
	a.w = c.w;
	a.h = c.h;
	p->cBox.SetRect((int16_t)a.x, (int16_t)a.y, c.w, c.h);
}

void CShield::Busy(TCB* pTcb)
{
	CShield* p = Shield(pTcb);
	if (IsDying(p)) {
		ChangeState(pTcb, &CShield::Stop);
		return;
	}
	if (!(p->pPlayer->nState & HANDS_FULL)) {
		p->cHitArea.nKind |= HITKIND_HARD;
		ChangeState(pTcb, &CShield::Hold);
		return;
	}
	// Only the place is followed: the offset and the area's size stay as they were when the shield
	// was put away.
	p->pSprite->cPrm.x = (int16_t)p->pPlayer->PixelX();
	p->pSprite->cPrm.y = (int16_t)p->pPlayer->PixelY();
	p->AreaAtSprite();
}

void CShield::Aside(TCB* pTcb)
{
	CShield* p = Shield(pTcb);
	if (IsDying(p)) {
		ChangeState(pTcb, &CShield::Stop);
		return;
	}
	++p->nCount;
	if (gInputMap.IsTriggerA()) p->nCount = 0;
	// Leaving depends on the count alone, not on the hero's state; if an ASIDE bit is still set,
	// Hold's next step can send the shield back here with the count at zero.
	if (p->nCount > ASIDE_END) {
		p->cHitArea.nKind |= HITKIND_HARD;
		ChangeState(pTcb, &CShield::Hold);
		return;
	}
	const Offset& o = ASIDE_OFFSET[p->pPlayer->nDir];
	p->FollowBody();
	p->pSprite->cPrm.ox = o.x;
	p->pSprite->cPrm.oy = o.y;
	p->AreaAtSprite();
}

void CShield::Stop(TCB*) {}

// Keeps running after the main task has stopped, so a dying hero's shield still follows the body's
// hidden bit.
void CShield::Draw(TCB* pTcb)
{
	CShield* p = static_cast<CShield*>(pTcb->pUser);
	const CPlayer* pPlayer = p->pPlayer;
	const bool bBodyHidden = (pPlayer->pSprite->cPrm.flags & SPR_HIDE) != 0;
	SetSpriteHidden(p->pSprite, (pPlayer->nState & HANDS_FULL) || bBodyHidden);
	RelinkSprite(p->pSprite, pPlayer->nDir == DIRVEC_U || pPlayer->nDir == DIRVEC_R ? BEHIND_LAYER : FRONT_LAYER);
}
