#include "system/goscmd.h"

const CProcessHooks GLOBAL_HOOKS = {&GosFindCmd, nullptr, nullptr};

CSectionCmd* CGosCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CGosCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* CProcessCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CProcessCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* GosFindCmd(CmdDat*)
{
	return nullptr;
}
