/*
 * Finds no command and has no effect process: lookups give null, Exec gives 0.
 */
#include "scene/game/effectfactory.h"

CSectionCmd* CEffectCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CEffectCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

void StartEffectProcess() {}

CSectionCmd* EffectFindCmd(CmdDat*)
{
	return nullptr;
}

CProcess* GetEffectProcess()
{
	return nullptr;
}

void EffectStartProc(TCB*) {}
