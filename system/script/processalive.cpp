/*
 * Looks for a process by comparing addresses along the kernel's tree, so the pointer asked about
 * is never dereferenced; null gives false without a walk.
 */
#include "system/script/processalive.h"

#include "system/gos.h"
#include "system/process.h"

namespace {
struct AliveArg {
	const CProcess* pProcess;
	bool bFound;
};

int MatchProcess(CProcess* pProcess, void* pArg)
{
	AliveArg* pAlive = static_cast<AliveArg*>(pArg);
	if (pProcess != pAlive->pProcess) return 1;
	pAlive->bFound = true;
	return 0;
}
}

bool IsProcessAlive(const CProcess* pProcess)
{
	AliveArg alive{pProcess, false};
	if (pProcess) GosGetGlobal()->WalkUntil(&MatchProcess, &alive);
	return alive.bFound;
}
