/*
 * Gives no command for any input: both lookups return null.
 */
#include "scene/game/mapcmd.h"

CSectionCmd* CMapCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CMapCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* MapFindCmd(CmdDat*)
{
	return nullptr;
}
