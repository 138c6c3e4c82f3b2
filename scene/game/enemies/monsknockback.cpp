#include "scene/game/enemies/monsknockback.h"

#include "scene/game/enemies/monsstep.h"
#include "system/process.h"
#include "system/task/task.h"

bool StepMonsKnockBack(TCB* pTcb, CMons& m, const MonsKind& k)
{
	if (++m.nCount > k.nKnockEnd) {
		SetMonsTint(m, false);
		pTcb->pPool->ChangeTask(pTcb, k.pWander);
		return true;
	}
	m.nCount = (int16_t)(m.nCount + k.nKnockPace - 1);
	if (IsMonsTick(m.nCount, 2)) AdvanceMonsFrame(m, k);
	PushMonsBack(m, k);
	return false;
}

void PushMonsBack(CMons& m, const MonsKind& k)
{
	const float x = m.fX, y = m.fY;
	m.fX += (float)(m.cHitArea.nPushX >> k.nKnockShift);
	m.fY += (float)(m.cHitArea.nPushY >> k.nKnockShift);
	if (IsMonsKnockWallAt(k, m.fX, m.fY)) {
		m.fX = x;
		m.fY = y;
	}
}

bool StepMonsPause(CMons& m)
{
	if (++m.nCount > MONS_PAUSE_END) return true;
	++m.nCount;
	return false;
}
