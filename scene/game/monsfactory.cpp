/*
 * Answers both command lookups with null and Exec with 0; the process functions do nothing.
 */
#include "scene/game/monsfactory.h"

CSectionCmd* CMonsCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CMonsCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

void StartMonsProcess() {}

CSectionCmd* MonsFindCmd(CmdDat*)
{
	return nullptr;
}

void MonsStartProc(TCB*) {}

void MonsIdleProc(TCB*) {}
