/*
 * Holds the steps a script engine repeats for each line: read it, count it, dispatch it, and
 * report by file name and line when one of these fails. All of them work on cExecCmdPrm_, so
 * ReadCommand has to come before CountLine and DispatchCommand. Init must run first, as it sets
 * the chain heads that the other methods follow.
 */
#include "system/script/screngine.h"

#include "system/gosassert.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/util/curdir.h"
#include "system/util/textcopy.h"

namespace {
constexpr bool FALSE = false;
}

CScrEngine::CScrEngine()
	: szFileName_(), szLabelName_(), pScrFlag_(nullptr), pScrCom_(nullptr), cExecCmdPrm_(), nRunLines_(0)
{
}

void CScrEngine::Init()
{
	pScrCom_ = &cScrComBasic_;
	pScrFlag_ = &cScrFlagBasic_;
	cExecCmdPrm_.pScriptCore = &cScriptCore_;
	cExecCmdPrm_.pScrFlag = pScrFlag_;
	cExecCmdPrm_.nUser = 0;
	cExecCmdPrm_.bEnd = 0;
}

void CScrEngine::AddCommand(CScrCom* pCom)
{
	// The last element of a chain has no successor and passes this check; Append itself then
	// leaves it where it is.
	GOS_ASSERT(FALSE==pCom->IsRegistered());
	pScrCom_->Append(pCom);
}

void CScrEngine::AddFlag(CScrFlag* pFlag)
{
	GOS_ASSERT(FALSE==pFlag->IsRegistered());
	pScrFlag_->Append(pFlag);
}

bool CScrEngine::IsLabel(const char* pLabel)
{
	return pLabel && pLabel[0] == '*';
}

void CScrEngine::ClearNames()
{
	szFileName_[0] = '\0';
	szLabelName_[0] = '\0';
}

void CScrEngine::SetNames(const ScrTextBuff* pBuff, const char* pLabel)
{
	CopyText(szFileName_, sizeof(szFileName_), pBuff->szName);
	CopyText(szLabelName_, sizeof(szLabelName_), pLabel);
}

int CScrEngine::ReadCommand()
{
	cExecCmdPrm_.CmdDat = cScriptCore_.NextCommand();
	return cExecCmdPrm_.CmdDat.nKind != 0;
}

bool CScrEngine::CountLine()
{
	if (nRunLines_ < SCR_RUN_LINE_MAX) {
		++nRunLines_;
		return true;
	}
	ScrReportRunaway(GetCurDir(), szFileName_, cExecCmdPrm_.CmdDat.nLine, SCR_RUN_LINE_MAX);
	return false;
}

int CScrEngine::DispatchCommand(int32_t nUser)
{
	cExecCmdPrm_.nUser = nUser;
	// Cleared for each line, so a set bEnd comes from this very command.
	cExecCmdPrm_.bEnd = 0;
	return pScrCom_->Dispatch(&cExecCmdPrm_);
}

void CScrEngine::ReportLabelNotFound(const ScrTextBuff* pBuff, const char* pLabel)
{
	ScrReportLabelNotFound(GetCurDir(), pBuff->szName, pLabel);
}

void CScrEngine::ReportSyntaxError() const
{
	ScrReportSyntaxError(GetCurDir(), szFileName_, cExecCmdPrm_.CmdDat.nLine);
}
