/*
 * Flies a slow aimed fireball that ends with its lifetime, on the hero or at a wall. Create aims
 * it once, and Fly tests the endings before each move, so the direction does not follow the hero
 * afterwards.
 */
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maphit.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int FRAME_NUM = 3;
constexpr FrameCell FIRE_FRAMES[FRAME_NUM] = {{1, 64, 240, 16, 16}, {1, 80, 240, 16, 16}, {1, 96, 240, 16, 16}};
// FIRE_AREA_D of 4 centres this in the 16-pixel frame: (16 - 8) / 2.
constexpr float AREA_SZ = 8;
constexpr float SPEED = 0.5f;
constexpr int16_t LIFE = 300;
constexpr int32_t WALL_SZ = 2;

}  // namespace

void CFire::Create(float tx, float ty, float sx, float sy)
{
	CFire* p = CreateAimedShot<CFire>(&CFire::Fly, FIRE_FRAMES[0], SPR_ADD, tx, ty, sx, sy, FIRE_AREA_D, AREA_SZ);
	if (!p) return;
	const CHitArea& a = p->cHitArea;
	if (!(GetOffscreenBits((int32_t)a.x, (int32_t)a.y, (int32_t)a.w, (int32_t)a.h) & HIT_OFFSCREEN_FAR))
		gDSound.Play(SE_RUMBLE);
}

void CFire::Fly(TCB* pTcb)
{
	CFire* p = MonsRecord<CFire>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	// Low walls stop it too.
	if (++p->nCount > LIFE || IsHeroHit(p->cHitArea) || MapHitTest(s.x, s.y, WALL_SZ, WALL_SZ)) {
		EndShot(pTcb, p);
		return;
	}
	// cPos keeps the half pixels that the sprite's whole-number coordinates would lose.
	MoveAimedShot(p, SPEED, FIRE_AREA_D);
	ShowFrame(&s, FIRE_FRAMES[p->nCount % FRAME_NUM]);
}

void CFire::Release()
{
	ReleaseShot(&cHitArea, pSprite);
}
