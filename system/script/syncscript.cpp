/*
 * Runs a script label in one loop that reads, counts and dispatches lines until the end flag or a
 * failure.
 */
#include "system/script/syncscript.h"

#include "system/gosassert.h"

CSyncScript g_SyncScript;

int CSyncScript::Run(const ScrTextBuff* pBuff, const char* pLabel, int32_t nUser)
{
	if (!pBuff || !IsLabel(pLabel)) return 0;
	SetNames(pBuff, pLabel);
	cScriptCore_.Attach(pBuff);
	if (!cScriptCore_.JumpLabel(szLabelName_)) {
		ReportLabelNotFound(pBuff, szLabelName_);
		GOS_ASSERT(!"ア）スクリプトが実行中の可能性があります。非同期タイプで実行中では？");
		GOS_ASSERT(!"イ）ラベルが見つから無かった。指定したラベルはありますか？");
		return 0;
	}
	BeginRun();
	int nResult = 0;
	for (;;) {
		if (!ReadCommand() || !CountLine()) {
			cScriptCore_.Reset();
			return 0;
		}
		nResult = DispatchCommand(nUser);
		if (!nResult || cExecCmdPrm_.bEnd) break;
		// This loop never comes back to a pending wait, so a command must be finished once it is
		// dispatched.
		GOS_ASSERT(!cExecCmdPrm_.CmdDat.pCommand->IsWait());
	}
	cScriptCore_.Reset();
	if (nResult) return 1;
	ReportSyntaxError();
	return 0;
}
