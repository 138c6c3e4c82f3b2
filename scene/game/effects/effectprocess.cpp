/*
 * Gives effects their process, tasks, memory and clean-up. A creator opens a CEffectScope, makes
 * its sprites and hands them to one of the task makers, which either returns a task or gives every
 * sprite back. Sprites, tasks and blocks all belong to the current process, so the same one must
 * be current when they are released.
 */
#include "scene/game/effects/effect.h"

#include "scene/game/stage/effectfactory.h"
#include "system/memory/currentpool.h"
#include "system/memory/mcb.h"
#include "system/sprite/spritemgr.h"

CEffectScope::CEffectScope() : bPushed_(false), bOpen_(false)
{
	CProcess* pEffect = GetEffectProcess();
	if (!pEffect) return;
	GOS.PushContext(pEffect);
	bPushed_ = true;
	// A push refused at full depth leaves the caller current.
	bOpen_ = GOS.GetContext() == pEffect;
}

CEffectScope::~CEffectScope()
{
	if (bPushed_) GOS.PopContext();
}

void ReleaseEffectSprites(std::initializer_list<CSprite*> sprites)
{
	CSpriteMgr& cSprites = GOS.GetContext()->cSpriteMgr;
	for (CSprite* pSpr : sprites)
		if (pSpr) cSprites.Release(pSpr);
}

void CSpriteEffect::Release()
{
	ReleaseEffectSprites({pSprite});
}

bool HaveEffectSprites(std::initializer_list<CSprite*> sprites)
{
	for (CSprite* pSpr : sprites) {
		if (pSpr) continue;
		// The whole list can be passed, since the release skips the null entries.
		ReleaseEffectSprites(sprites);
		return false;
	}
	return true;
}

TCB* NewEffectTaskFor(TaskFunc pStep, size_t nWorkBytes, std::initializer_list<CSprite*> sprites)
{
	if (!HaveEffectSprites(sprites)) return nullptr;
	CProcess* pProcess = GOS.GetContext();
	// A record larger than the work area counts as having no task, so the sprites go back by the
	// same path.
	TCB* pTcb = nWorkBytes <= pProcess->GetTcbWorkSize() ? CreateTask(pStep, EFFECT_TASK_LEVEL) : nullptr;
	if (!pTcb) ReleaseEffectSprites(sprites);
	return pTcb;
}

TCB* NewEffectBlockFor(TaskFunc pStep, size_t nBytes, std::initializer_list<CSprite*> sprites)
{
	if (!HaveEffectSprites(sprites)) return nullptr;
	void* pBlock = GosPoolAlloc(nBytes, CurrentPool());
	TCB* pTcb = pBlock ? CreateTask(pStep, EFFECT_TASK_LEVEL) : nullptr;
	if (pTcb) {
		pTcb->pUser = pBlock;
		return pTcb;
	}
	// Reached with a block when only the task was missing.
	if (pBlock) FreeEffectBlock(pBlock);
	ReleaseEffectSprites(sprites);
	return nullptr;
}

void FreeEffectBlock(void* pBlock)
{
	GosPoolFree(pBlock, CurrentPool());
}
