/*
 * Gives fixed answers for the message commands and window: lookups and texts are null, numbers are
 * 0, and the other functions do nothing. No state is kept between calls.
 */
#include "scene/game/msgwin.h"

CSectionCmd* CMsgCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CMsgCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

int CMsgCmd::Wait()
{
	return 0;
}

void StartMsgProcess() {}

CSectionCmd* MsgFindCmd(CmdDat*)
{
	return nullptr;
}

CSectionVar* MsgFindVar(const char*)
{
	return nullptr;
}

const char* GetMsgText(const char*)
{
	return nullptr;
}

void MsgWinCreate() {}

void MsgWinOpen() {}

void MsgWinShow() {}

void MsgWinClose() {}

void MsgWinPut(const char*) {}

const char* MsgWinTake()
{
	return nullptr;
}

void MsgWinResetQueue() {}

// With 0 as the constant answer, a caller that waits while this is nonzero goes straight on.
int32_t MsgWinIsBusy()
{
	return 0;
}

void MsgWinHide() {}

int MsgWinPrintLine(const char*)
{
	return 0;
}

void MsgWinPollProc(TCB*) {}

void MsgWinPrintProc(TCB*) {}

void MsgWinRevealProc(TCB*) {}

void MsgWinWaitKeyProc(TCB*) {}

void MsgWinScrollProc(TCB*) {}

void MsgWinCloseWaitProc(TCB*) {}
