/*
 * Makes a shot's task and shadow, gives sprites and quads back, and bursts a shot into four
 * sparks. No state is kept between calls: the caller owns what it gets, and a release goes to the
 * sprite manager of the context current at the call, which has to be the one that made the
 * drawable.
 */
#include "scene/game/hero/playershot.h"

#include "scene/game/effects/effect.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr FrameCell SHADOW_FRAME = {1, 112, 40, 16, 8};
constexpr uint8_t SHADOW_ALPHA = 128;
constexpr float SPARK_SPEED = 1.4f;

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

}  // namespace

TCB* CreateShotTask(TaskFunc pStep)
{
	return CreateTask(pStep, SHOT_LEVEL);
}

CMapSprite* CreateShotShadow(int16_t x, int16_t y)
{
	CMapSprite* pShadow = CreateFrameSprite<CMapSprite>(SHADOW_FRAME, x, y, SPR_ALPHA, SHOT_SHADOW_LAYER);
	if (pShadow) pShadow->cPrm.alpha = SHADOW_ALPHA;
	return pShadow;
}

void ReleaseShotSprite(CMapSprite* pSprite)
{
	if (pSprite) SpriteMgr().Release(pSprite);
}

void ReleaseShotQuad(CMapQuad* pQuad)
{
	if (pQuad) SpriteMgr().Release(pQuad);
}

void ShatterShot(int16_t x, int16_t y)
{
	// Each spark moves 1.4 on both axes, about 1.98 along its diagonal.
	CPlayerBeamHahen::Create(x, y, SPARK_SPEED, -SPARK_SPEED);
	CPlayerBeamHahen::Create(x, y, -SPARK_SPEED, -SPARK_SPEED);
	CPlayerBeamHahen::Create(x, y, SPARK_SPEED, SPARK_SPEED);
	CPlayerBeamHahen::Create(x, y, -SPARK_SPEED, SPARK_SPEED);
}

void EndShotTask(TCB* pTcb)
{
	pTcb->pPool->KillTask(pTcb);
}
