/*
 * Gives the application's section commands, variables and process hooks bodies that do nothing.
 * Each lookup returns null, each Exec and Get returns 0, and each Set drops its value, whatever
 * the argument. No state is kept, so calls may come in any order.
 */
#include "p_app.h"

CSectionCmd* CAppCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

// The parameter is not read, so Exec needs no earlier Match.
int CAppCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* CAppFlagCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CAppFlagCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionCmd* CAppDimCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CAppDimCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

CSectionVar* CAppVarAlias::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarAlias::Get()
{
	return 0;
}

// The value is not stored: a Get after a Set still gives 0.
void CAppVarAlias::Set(uint8_t) {}

CSectionVar* CAppVarGflg::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarGflg::Get()
{
	return 0;
}

void CAppVarGflg::Set(uint8_t) {}

CSectionVar* CAppVarItem::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarItem::Get()
{
	return 0;
}

void CAppVarItem::Set(uint8_t) {}

CSectionVar* CAppVarKey::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarKey::Get()
{
	return 0;
}

void CAppVarKey::Set(uint8_t) {}

CSectionVar* CAppVarDoor::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarDoor::Get()
{
	return 0;
}

void CAppVarDoor::Set(uint8_t) {}

CSectionVar* CAppVarGold::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarGold::Get()
{
	return 0;
}

void CAppVarGold::Set(uint8_t) {}

CSectionVar* CAppVarArrow::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarArrow::Get()
{
	return 0;
}

void CAppVarArrow::Set(uint8_t) {}

CSectionVar* CAppVarBom::Find(const char*)
{
	return nullptr;
}

uint8_t CAppVarBom::Get()
{
	return 0;
}

void CAppVarBom::Set(uint8_t) {}

void StartAppProcess() {}

void AppStartProc(TCB*) {}

// A caller has to be ready for null, here as in AppFindVar.
CSectionCmd* AppFindCmd(CmdDat*)
{
	return nullptr;
}

CSectionVar* AppFindVar(const char*)
{
	return nullptr;
}
