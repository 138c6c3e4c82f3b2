/*
 * Writes script failures to the debug output and, for the fatal ones, ends the program. The Report
 * functions print their framed text and return; both Fatal functions pass their arguments to
 * VFatal, which prints and then exits. Where no file or line is passed in, they come from the
 * command that ScrDispatchingPrm gives.
 */
#include "system/script/scriptcore/scrreport.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "system/gosexit.h"
#include "system/script/scriptcore/scrcom.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/util/curdir.h"
#include "system/util/dbgprintf.h"

namespace {
const char* const FRAME_LINE = "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";

[[noreturn]] void VFatal(const char* pFile, int32_t nLine, const char* pFormat, va_list args)
{
	// A longer message is cut at 511 characters and still ends in a NUL.
	char text[512];
	std::vsnprintf(text, sizeof(text), pFormat, args);
	DbgPrintf("%s", FRAME_LINE);
	// Without a file name the position is left out and nLine goes unused.
	if (pFile) DbgPrintf("%s(%d) : ", pFile, nLine);
	DbgPrintf("%s\n", text);
	DbgPrintf("%s", FRAME_LINE);
	GosExitFailure();
}
}

void ScrReportProblems()
{
	DbgPrintf("%s", FRAME_LINE);
	DbgPrintf("++ 現在の問題点・制限事項 ++++++++++++++++++++++++++\n");
	DbgPrintf(" ア）スクリプトの最後のコマンドに改行されていない場合に起こる\n");
	DbgPrintf(" イ）スクリプトの最後の行は改行でなければならず、スペースや、タブも不可\n");
	DbgPrintf("\t\tスペースやタブの空白文字ではありませんか？\n");
	DbgPrintf(" ウ）ラベルが見つから無かった。指定したラベルはありますか？\n");
	DbgPrintf(" エ）コメントの書き方として //△コメント　のように//の後にスペースを１つ空ける\n");
	DbgPrintf(" オ）ラベル名が１２文字を超えていませんか？\n");
	DbgPrintf("%s", FRAME_LINE);
}

void ScrReportLabelNotFound(const char* pDir, const char* pFile, const char* pLabel)
{
	// The label stands in the brackets where other reports put the line number.
	ScrReportAt(pDir, pFile, pLabel, "指定のラベルが見つかりません");
}

void ScrReportAt(const char* pDir, const char* pFile, const char* pWhere, const char* pWhat)
{
	DbgPrintf("%s", FRAME_LINE);
	DbgPrintf("%s/%s(%s) : %s\n", pDir, pFile, pWhere, pWhat);
	DbgPrintf("%s", FRAME_LINE);
}

void ScrReportSyntaxError(const char* pDir, const char* pFile, int32_t nLine)
{
	DbgPrintf("%s", FRAME_LINE);
	DbgPrintf("%s/%s(%d) : スクリプトコマンドシンタックスエラー\n", pDir, pFile, (int)nLine);
	DbgPrintf("%s", FRAME_LINE);
}

void ScrReportRefusedLine()
{
	const CExecCmdPrm* pPrm = ScrDispatchingPrm();
	// The line number is the one kept with the dispatched command, not the reader's current count.
	if (pPrm && pPrm->pScriptCore) ScrReportSyntaxError(GetCurDir(), pPrm->pScriptCore->GetFileName(), pPrm->CmdDat.nLine);
}

void ScrReportRunaway(const char* pDir, const char* pFile, int32_t nLine, int32_t nLines)
{
	DbgPrintf("%s", FRAME_LINE);
	DbgPrintf("%s/%s(%d) : 待たずに %d 行を実行しました。終わらないループではありませんか？\n", pDir, pFile, (int)nLine,
		(int)nLines);
	DbgPrintf("%s", FRAME_LINE);
}

void ScrFatal(const char* pFile, int32_t nLine, const char* pFormat, ...)
{
	va_list args;
	va_start(args, pFormat);
	VFatal(pFile, nLine, pFormat, args);
}

void ScrFatalInLine(const char* pFormat, ...)
{
	const CExecCmdPrm* pPrm = ScrDispatchingPrm();
	va_list args;
	va_start(args, pFormat);
	if (pPrm && pPrm->pScriptCore) VFatal(pPrm->pScriptCore->GetFileName(), pPrm->CmdDat.nLine, pFormat, args);
	// Reached only without a dispatched line and its reader, since VFatal does not return.
	VFatal(nullptr, 0, pFormat, args);
}
