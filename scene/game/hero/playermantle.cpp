/*
 * Draws the hero's cape with two tasks that share one CMantle, kept in the main task's work area.
 * Follow copies the body's position, and Draw then sets picture, layer and offset from the hero's
 * facing and state. Draw reaches the object through pUser, so the main task must outlive the draw
 * task.
 */
#include "scene/game/hero/playermantle.h"

#include <new>

#include "scene/framecell.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int MAIN_LEVEL = 4;
constexpr int DRAW_LEVEL = 7;  // in P_PLAYER2, after every other step
constexpr int FRONT_LAYER = 5;   // over the body (layer 6)
constexpr int BEHIND_LAYER = 9;  // under it
constexpr int16_t CREATE_OX = -4;
constexpr int16_t CREATE_OY = -12;
constexpr int16_t HANG_X = -7;
constexpr int16_t HANG_Y = -18;
constexpr int16_t ITEM_GET_OX = -15;  // behind the item-get pose

static_assert(sizeof(CMantle) < P_PLAYER_SIZE.nTcbWorkSize, "the cape fits its task's work area");

// Frames by facing: down, up, left, right.
constexpr FrameCell FRAMES[4] = {{0, 192, 240, 16, 16}, {0, 208, 240, 16, 16}, {0, 224, 240, 16, 16},
	{0, 240, 240, 16, 16}};
// The facing's step, which the cape hangs against.
constexpr int16_t FACING_DX[4] = {0, 0, -8, 8};
constexpr int16_t FACING_DY[4] = {8, -8, 0, 0};

}  // namespace

CMantle* CMantle::Create(CPlayer* pPlayer)
{
	// Checks the running context's work size as well, since the static_assert covers just the size
	// constant.
	if (!GOS_VERIFY(sizeof(CMantle)<GOS.GetContext()->GetTcbWorkSize())) return nullptr;
	TCB* pMain = CreateTask(&CMantle::Follow, MAIN_LEVEL);
	if (!pMain) return nullptr;
	CMantle* p = new (pMain->pWork) CMantle();
	p->pPlayer = pPlayer;
	p->pSprite = CreateFrameSprite<CMapSprite>(FRAMES[DIRVEC_D], (int16_t)pPlayer->PixelX(),
		(int16_t)pPlayer->PixelY(), 0, FRONT_LAYER);
	// The draw task is made last, so a failure here leaves the sprite and the main task to undo.
	TCB* pDraw = p->pSprite ? AddProcessTask("P_PLAYER2", &CMantle::Draw, DRAW_LEVEL) : nullptr;
	if (!pDraw) {
		if (p->pSprite) GOS.GetContext()->cSpriteMgr.Release(p->pSprite);
		pMain->pPool->KillTask(pMain);
		return nullptr;
	}
	pDraw->pUser = p;
	p->pSprite->cPrm.ox = CREATE_OX;
	p->pSprite->cPrm.oy = CREATE_OY;
	return p;
}

void CMantle::Show()
{
	SetSpriteHidden(pSprite, false);
}

void CMantle::Follow(TCB* pTcb)
{
	const CMantle* p = static_cast<CMantle*>(pTcb->pWork);
	const CMapSpritePrm& body = p->pPlayer->pSprite->cPrm;
	// The body's draw offset is added, so the cape goes along when the body is shifted without the
	// hero's position changing.
	p->pSprite->cPrm.x = (int16_t)(p->pPlayer->PixelX() + body.ox);
	p->pSprite->cPrm.y = (int16_t)(p->pPlayer->PixelY() + body.oy);
}

void CMantle::Draw(TCB* pTcb)
{
	const CMantle* p = static_cast<CMantle*>(pTcb->pUser);
	const CPlayer* pPlayer = p->pPlayer;
	CMapSpritePrm& s = p->pSprite->cPrm;
	// Copies the body's hide bit on every run, which makes the cape blink with it and overrides
	// Show.
	SetSpriteHidden(p->pSprite, (pPlayer->pSprite->cPrm.flags & SPR_HIDE) != 0);
	const int nDir = pPlayer->nDir;
	if (pPlayer->nState & PLAYER_ITEM_GET) {
		ShowFrame(&s, FRAMES[DIRVEC_R]);
		RelinkSprite(p->pSprite, BEHIND_LAYER);
		s.ox = ITEM_GET_OX;
		s.oy = (int16_t)(HANG_Y + pPlayer->nAnim);
		return;
	}
	ShowFrame(&s, FRAMES[nDir]);
	RelinkSprite(p->pSprite, nDir == DIRVEC_U || nDir == DIRVEC_R ? FRONT_LAYER : BEHIND_LAYER);
	s.ox = (int16_t)(HANG_X - FACING_DX[nDir]);
	// Half the vertical step is used: facing down gives -22, facing up -14, each plus nAnim, which
	// moves the cape with the walk. Sideways the full step counts, giving an x offset of 1 facing
	// left and -15 facing right.
	s.oy = (int16_t)(HANG_Y - FACING_DY[nDir] / 2 + pPlayer->nAnim);
}
