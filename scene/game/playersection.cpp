/*
 * Match and PlayerFindCmd return null, so no script line is claimed here.
 */
#include "scene/game/playersection.h"

CSectionCmd* CPlayerCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CPlayerCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

void StartPlayerProcess() {}

CSectionCmd* PlayerFindCmd(CmdDat*)
{
	return nullptr;
}
