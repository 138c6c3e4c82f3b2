/*
 * Reads script text line by line and splits it into words. ReadLine fetches and numbers a line,
 * Tokenize fills the word fields, and NextCommand and JumpLabel use both to find the next command
 * or a label. Attach has to come first. The line number is also the position that subroutine
 * returns rely on, so each line read must be counted, comments included.
 */
#include "system/script/scriptcore/scriptcore.h"

#include <cstring>

#include "system/gosassert.h"
#include "system/script/scriptcore/scrreport.h"

CScriptCore::CScriptCore()
	: szLine_(), nColumn_(0), cCmdDat_(), nLineNo_(-1), nStackLineNo_(), StackLineNoTop(-1),
	  bLongLine_(false)
{
}

CScriptCore::~CScriptCore()
{
	Reset();
}

int CScriptCore::Attach(const ScrTextBuff* pBuff)
{
	cReader_.Attach(pBuff);
	nLineNo_ = 0;
	StackLineNoTop = -1;
	return 1;
}

void CScriptCore::Reset()
{
	nLineNo_ = -1;
	StackLineNoTop = -1;
}

void CScriptCore::Rewind()
{
	// Leaves the return stack alone, so a line pushed before the rewind is still there for the
	// return.
	cReader_.Seek(0);
	nLineNo_ = 0;
}

int CScriptCore::ReadLine()
{
	for (;;) {
		// Clearing sets the kind to 0, which is what NextCommand hands back at the end of the
		// text.
		cCmdDat_ = CmdDat();
		std::memset(szLine_, 0, sizeof(szLine_));
		nColumn_ = 0;
		if (cReader_.IsEnd()) return 0;
		bLongLine_ = !cReader_.ReadLine(szLine_, LINEBUFF_SIZE);
		if (szLine_[0] == 0) return 0;
		++nLineNo_;
		if (szLine_[0] != '/' || szLine_[1] != '/') return 1;
	}
}

int CScriptCore::Tokenize()
{
	for (int i = 0; i < CMDDAT_TOKEN_NUM; ++i) {
		SkipBlanks();
		if (!ReadToken(cCmdDat_.Token(i), CmdDat::TokenSize(i) - 1)) return 0;
	}
	return 1;
}

void CScriptCore::SkipBlanks()
{
	while (nColumn_ < LINEBUFF_SIZE && (szLine_[nColumn_] == ' ' || szLine_[nColumn_] == '\t'))
		++nColumn_;
}

// A word ends at an LF, a blank or a tab, not at a NUL.
int CScriptCore::ReadToken(char* pField, int nLimit)
{
	int n = 0;
	pField[0] = 0;
	for (; nColumn_ < LINEBUFF_SIZE; ++nColumn_) {
		char c = szLine_[nColumn_];
		// The LF is not stepped over, so once a line is used up each further call returns an empty
		// word and the remaining fields are filled that way.
		if (c == '\n' || c == ' ' || c == '\t') return 1;
		// The limit leaves room for the NUL: word 0 takes 12 characters and fails on the
		// thirteenth. This bounds labels too, star included.
		if (n == nLimit) {
			ScrReportProblems();
			GOS_ASSERT(0);
			return 0;
		}
		pField[n++] = c;
		pField[n] = 0;
	}
	return 0;
}

int CScriptCore::LineKind(const char* pToken0)
{
	switch (pToken0[0]) {
	case 0: return SCR_LINE_BLANK;
	case '@': return SCR_LINE_COMMAND;
	case '*': return SCR_LINE_LABEL;
	case '#': return SCR_LINE_SHARP;
	case '/': return pToken0[1] == '/' ? SCR_LINE_COMMENT : SCR_LINE_BAD;
	default: return SCR_LINE_BAD;
	}
}

CmdDat CScriptCore::NextCommand()
{
	for (;;) {
		if (!ReadLine()) return cCmdDat_;
		cCmdDat_.nLine = nLineNo_;
		if (bLongLine_) {
			// Passed on as a command with empty words, so that it does not look like the end of
			// the text.
			cCmdDat_.nKind = SCR_LINE_COMMAND;
			return cCmdDat_;
		}
		// The kind is still 0 here, so a word that does not fit its field reads as the end of the
		// text to the caller.
		if (!Tokenize()) return cCmdDat_;
		int nKind = LineKind(cCmdDat_.szToken0);
		if (nKind == SCR_LINE_BAD)
			ScrFatal(GetFileName(), nLineNo_, "行の先頭の語が @ * # // のどれでも始まっていません (%s)",
				cCmdDat_.szToken0);
		if (nKind == SCR_LINE_COMMAND) {
			cCmdDat_.nKind = SCR_LINE_COMMAND;
			return cCmdDat_;
		}
	}
}

// Searches forward from the current position; lines too long to hold are passed over.
int CScriptCore::JumpLabel(const char* pLabel)
{
	if (pLabel[0] != '*')
		ScrFatal(GetFileName(), cCmdDat_.nLine, "ラベルが * で始まっていません (%s)", pLabel);
	while (ReadLine()) {
		if (bLongLine_) continue;
		if (!Tokenize()) return 0;
		if (cCmdDat_.szToken0[0] == '*' && std::strcmp(cCmdDat_.szToken0, pLabel) == 0) return 1;
	}
	return 0;
}

int CScriptCore::SeekLine(int32_t n)
{
	Rewind();
	while (nLineNo_ < n)
		if (!ReadLine()) return 0;
	return 1;
}

int CScriptCore::PushLine()
{
	++StackLineNoTop;
	if (!GOS_VERIFY(StackLineNoTop<STACK_LINENO_SIZE)) {
		// Steps back to the last valid entry, so the return lines already stored stay usable.
		StackLineNoTop = STACK_LINENO_SIZE - 1;
		return 0;
	}
	nStackLineNo_[StackLineNoTop] = nLineNo_;
	return 1;
}

int CScriptCore::PopLine()
{
	// A return without a stored line fails before the array is touched.
	if (!GOS_VERIFY(StackLineNoTop>=0)) return 0;
	return SeekLine(nStackLineNo_[StackLineNoTop--]);
}

const char* CScriptCore::GetFileName() const
{
	const ScrTextBuff* pBuff = cReader_.GetBuff();
	return pBuff ? pBuff->szName : "";
}
