/*
 * Moves a shelled enemy into its shell and back out, undoing on exit the look and hit group that
 * entry changed, with the record's counter timing the stay.
 */
#include "scene/game/enemies/ground/shelled.h"

#include "scene/game/enemies/monsstep.h"
#include "scene/soundslot.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

bool IsExplosionHit(const CMons& m, uint32_t nHitWord)
{
	return (nHitWord & HitFrom(HITGROUP_ATTACK)) && (m.cHitArea.nKindRecv & HITKIND_EXPLOSION);
}

void WithdrawIntoShell(TCB* pTcb, CMons& m, const ShelledKind& k)
{
	k.pShowShell(m, true);
	gDSound.Play(SE_CLINK);
	CHitArea::ChangeGroup(&m.cHitArea, HITGROUP_NEUTRAL);
	RestartMonsState(pTcb, m, k.pWithdraw);
}

bool CountInShell(TCB* pTcb, CMons& m, const ShelledKind& k)
{
	// With nShellFrames at 120, counts 1 to 120 stay in and the 121st comes out.
	if (++m.nCount <= k.nShellFrames) return false;
	k.pShowShell(m, false);
	CHitArea::ChangeGroup(&m.cHitArea, HITGROUP_MONS);
	ResumeMonsState(pTcb, m, k.cMons, k.cMons.pWander);
	return true;
}
