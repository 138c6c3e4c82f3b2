/*
 * Links commands and operands into chains and searches them from the head, so an earlier member
 * hides a later one that would answer to the same word. Dispatch runs the first matching command
 * and leaves that command and its result in the line's data, where the engine reads them
 * afterwards.
 */
#include "system/script/scriptcore/scrcom.h"

#include "system/script/scriptcore/scrword.h"

namespace {
const CExecCmdPrm* gpDispatchingPrm = nullptr;
}

const CExecCmdPrm* ScrDispatchingPrm()
{
	return gpDispatchingPrm;
}

CScrCom::CScrCom() : pNext_(nullptr), pName_("") {}

CScrCom::~CScrCom() = default;

int CScrCom::IsMatch(CExecCmdPrm* pPrm)
{
	return ScrIsWord(pPrm->CmdDat.szToken0, pName_);
}

int CScrCom::IsWait()
{
	return 0;
}

void CScrCom::SetName(const char* pName)
{
	pName_ = pName;
}

// An element already in the chain is not linked again: that would close a loop.
void CScrCom::Append(CScrCom* pCom)
{
	CScrCom* p = this;
	for (; p != pCom && p->pNext_; p = p->pNext_) {}
	if (p != pCom) p->pNext_ = pCom;
}

int CScrCom::Dispatch(CExecCmdPrm* pPrm)
{
	// Kept and put back at the end, so a dispatch started from within a command does not lose the
	// outer line.
	const CExecCmdPrm* pOuter = gpDispatchingPrm;
	gpDispatchingPrm = pPrm;
	pPrm->CmdDat.pCommand = nullptr;
	// Stays 0 when no command matches, so an unknown command and a failed one look alike to the
	// caller.
	pPrm->CmdDat.nKind = 0;
	for (CScrCom* p = this; p; p = p->pNext_) {
		if (!p->IsMatch(pPrm)) continue;
		int nResult = p->Execute(pPrm);
		pPrm->CmdDat.pCommand = p;
		pPrm->CmdDat.nKind = nResult;
		break;
	}
	gpDispatchingPrm = pOuter;
	return pPrm->CmdDat.nKind;
}

CScrFlag::CScrFlag() : pNext_(nullptr) {}

CScrFlag::~CScrFlag() = default;

void CScrFlag::Append(CScrFlag* pFlag)
{
	CScrFlag* p = this;
	for (; p != pFlag && p->pNext_; p = p->pNext_) {}
	if (p != pFlag) p->pNext_ = pFlag;
}

CSectionVar* CScrFlag::FindInChain(const char* pName)
{
	for (CScrFlag* p = this; p; p = p->pNext_) {
		CSectionVar* pVar = p->Find(pName);
		if (pVar) return pVar;
	}
	return nullptr;
}
