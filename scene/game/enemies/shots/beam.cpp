#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/game/hero/playershot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

using monsbeam::CBeam;

namespace {

constexpr FrameCell BEAM_FRAME = {1, 128, 240, 16, 16};
constexpr float AREA_D = 4;  // the area's corner from the sprite's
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
	TCB* pTcb = nullptr;
	CBeam* p = CreateMonsTask<CBeam>(&CBeam::Fly, &pTcb);
	if (!p) return;
	p->pSprite = CreateShotSprite(BEAM_FRAME, (int16_t)sx, (int16_t)sy, SPR_ADD);
	if (!p->pSprite) {
		EndShotTask(pTcb);
		return;
	}
	p->cPos = CVec2(sx, sy);
	p->cDir = AimShot(tx, ty, sx, sy);
	p->nCount = 0;
	p->fSpeed = fSpeed;
	CHitArea::Init(&p->cHitArea, sx + AREA_D, sy + AREA_D, AREA_SZ, AREA_SZ, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
}

void CBeam::Fly(TCB* pTcb)
{
	CBeam* p = MonsRecord<CBeam>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	if (++p->nCount > LIFE) {
		p->Release();
		EndShotTask(pTcb);
		return;
	}
	const CHitTag* pTag = FindShotTag(p->pSprite);
	if ((p->nCount > WALL_FREE && IsShotWall(s.x, s.y, WALL_SZ)) || IsGroundHeroHit(p->cHitArea)) {
		p->Release();
		EndShotTask(pTcb);
		return;
	}
	if (IsShieldBlock(p->cHitArea) || IsSolidTag(pTag)) {
		gDSound.Play(SE_MONSSHOT_CLINK);
		ShatterBeam(s.x, s.y);
		p->Release();
		EndShotTask(pTcb);
		return;
	}
	AdvanceShot(&p->cPos, p->cDir, p->fSpeed);
	s.x = (int16_t)p->cPos.x;
	s.y = (int16_t)p->cPos.y;
	p->cHitArea.x = s.x + AREA_D;
	p->cHitArea.y = s.y + AREA_D;
}

void CBeam::Release()
{
	ReleaseShot(&cHitArea, pSprite);
}
