/*
 * Finds no commands and no variables: each Match, Find and lookup returns null, and each Exec
 * returns 0. Set drops its value, so a Get after it still gives 0. AreaFindCmd and AreaFindVar
 * return null straight away, without asking the classes here. Messages and flag clearing change
 * nothing.
 */
#include "scene/game/areacmd.h"

CSectionCmd* CAreaCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CAreaCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* CAreaFlagCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CAreaFlagCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* CAreaVarCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CAreaVarCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionVar* CLflgVar::Find(const char*)
{
	return nullptr;
}

uint8_t CLflgVar::Get()
{
	return 0;
}

void CLflgVar::Set(uint8_t) {}

CSectionVar* CLvarVar::Find(const char*)
{
	return nullptr;
}

uint8_t CLvarVar::Get()
{
	return 0;
}

void CLvarVar::Set(uint8_t) {}

CSectionVar* CRndVar::Find(const char*)
{
	return nullptr;
}

uint8_t CRndVar::Get()
{
	return 0;
}

void CRndVar::Set(uint8_t) {}

CSectionVar* CNpcVar::Find(const char*)
{
	return nullptr;
}

uint8_t CNpcVar::Get()
{
	return 0;
}

void CNpcVar::Set(uint8_t) {}

CSectionCmd* AreaFindCmd(CmdDat*)
{
	return nullptr;
}

CSectionVar* AreaFindVar(const char*)
{
	return nullptr;
}

void AreaReceiveMsg(CSpellField*, int, void*) {}

void ClearLocalFlags() {}

void ClearStageFlags() {}
