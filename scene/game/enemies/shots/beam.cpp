/*
 * Flies a beam from its shooter toward a target point until it runs out of time or meets
 * something. Each frame tests the lifetime, then walls and the hero, then shields and solid tags,
 * and moves only if none of them ended it. Only the shield and tag case clinks and throws sparks.
 */
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

using monsbeam::CBeam;

namespace {

constexpr FrameCell BEAM_FRAME = {1, 128, 240, 16, 16};
constexpr float AREA_D = 4;  // the area's corner from the sprite's
// 4 + 8 + 4 = 16, so the area sits in the middle of the 16-pixel sprite.
constexpr float AREA_SZ = 8;
constexpr int16_t LIFE = 300;
constexpr int16_t WALL_FREE = 10;  // frames it leaves its shooter's wall
constexpr int32_t WALL_SZ = 2;
constexpr float SPARK_SPEED = 1;

// Four sparks flying apart diagonally from (x, y).
void ShatterBeam(int16_t x, int16_t y)
{
	CBeamHahen::Create(x, y, SPARK_SPEED, -SPARK_SPEED);
	CBeamHahen::Create(x, y, -SPARK_SPEED, -SPARK_SPEED);
	CBeamHahen::Create(x, y, SPARK_SPEED, SPARK_SPEED);
	CBeamHahen::Create(x, y, -SPARK_SPEED, SPARK_SPEED);
}

}  // namespace

void CBeam::Create(float tx, float ty, float sx, float sy, float fSpeed)
{
	CBeam* p = CreateAimedShot<CBeam>(&CBeam::Fly, BEAM_FRAME, SPR_ADD, tx, ty, sx, sy, AREA_D, AREA_SZ);
	if (p) p->fSpeed = fSpeed;
}

void CBeam::Fly(TCB* pTcb)
{
	CBeam* p = MonsRecord<CBeam>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	if (++p->nCount > LIFE) {
		EndShot(pTcb, p);
		return;
	}
	const CHitTag* pTag = FindShotTag(p->pSprite);
	// Walls count only once nCount passes 10, or a beam shot from beside a wall would end at once;
	// the hero can be hit from the start.
	if ((p->nCount > WALL_FREE && IsShotWall(s.x, s.y, WALL_SZ)) || IsGroundHeroHit(p->cHitArea)) {
		EndShot(pTcb, p);
		return;
	}
	if (IsShieldBlock(p->cHitArea) || IsSolidTag(pTag)) {
		gDSound.Play(SE_CLINK);
		ShatterBeam(s.x, s.y);
		EndShot(pTcb, p);
		return;
	}
	MoveAimedShot(p, p->fSpeed, AREA_D);
}

void CBeam::Release()
{
	ReleaseShot(&cHitArea, pSprite);
}
