/*
 * Runs the knock-back and the short pause, both timed by nCount, which has to be 0 on entry for
 * their full length.
 */
#include "scene/game/enemies/monsknockback.h"

#include "scene/game/enemies/monsstep.h"
#include "system/process.h"
#include "system/task/task.h"

bool StepMonsKnockBack(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pThen)
{
	if (IsMonsKnockBackOver(pTcb, m, k, pThen)) return true;
	// The end test has already added 1. With a pace of 2 and an end of 10, the enemy is pushed in
	// five frames and the sixth ends it.
	m.nCount = (int16_t)(m.nCount + k.nKnockPace - 1);
	if (IsMonsTick(m.nCount, k.nKnockFramePeriod)) AdvanceMonsFrame(m, k);
	PushMonsBack(m, k);
	return false;
}

bool IsMonsKnockBackOver(TCB* pTcb, CMons& m, const MonsKind& k, TaskFunc pThen)
{
	if (++m.nCount <= k.nKnockEnd) return false;
	SetMonsFlash(m, k, false);
	ResumeMonsState(pTcb, m, k, pThen ? pThen : k.pWander);
	return true;
}

// The shift rounds down, so by 1 a push of 5 gives 2 but -5 gives -3.
void GetMonsPushPoint(const CMons& m, const MonsKind& k, float* pX, float* pY)
{
	*pX = m.fX + (float)(m.cHitArea.nPushX >> k.nKnockShift);
	*pY = m.fY + (float)(m.cHitArea.nPushY >> k.nKnockShift);
}

void PushMonsBack(CMons& m, const MonsKind& k)
{
	float x = 0, y = 0;
	GetMonsPushPoint(m, k, &x, &y);
	if (IsMonsKnockWallAt(k, x, y)) return;
	m.fX = x;
	m.fY = y;
}

bool MonsCrossesWalls(float, float)
{
	return false;
}

bool StepMonsPause(CMons& m)
{
	if (++m.nCount > MONS_PAUSE_END) return true;
	++m.nCount;
	return false;
}
