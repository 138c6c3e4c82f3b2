/*
 * Holds the one menu command and the one menu operand that scripts share. Match and Find return
 * null, so neither claims a line or a name, and the window functions report a closed menu with
 * cursor 0.
 */
#include "scene/game/selwin.h"

CMenuCmd gMenuCmd;
CMenuVar gMenuVar;

CSectionCmd* CMenuCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CMenuCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

int CMenuCmd::Wait()
{
	return 0;
}

CSectionVar* CMenuVar::Find(const char*)
{
	return nullptr;
}

uint8_t CMenuVar::Get()
{
	return 0;
}

void CMenuVar::Set(uint8_t) {}

void SelWinCreate() {}

int SelWinSetItems(const char*, const char*, const char*, const char*, const char*)
{
	return 0;
}

void SelWinOpen() {}

void SelWinMoveCursor() {}

void SelWinDecide() {}

void SelWinDestroy() {}

int32_t SelWinIsOpen()
{
	return 0;
}

int32_t SelWinGetCursor()
{
	return 0;
}

void SelWinProc(TCB*) {}
