/*
 * Implements the basic script commands as handlers behind one chain member. For each line the
 * member asks the handlers in table order, keeps the first that matches, and passes execution and
 * wait polling on to it. The handlers are single objects shared by every engine, and some store in
 * Match what Exec needs, so Exec has to follow its Match directly. A result of 0 from a handler
 * makes the running engine treat the line as an error.
 */
#include "system/script/scriptcore/basiccmd.h"

#include "system/gosassert.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/script/scriptcore/operandline.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrword.h"

namespace {
constexpr int IF_NEST_MAX = 10;
constexpr int BYTE_MAX = 255;
constexpr int OPERAND_DIGITS = 2;

// A command taken when token 0 equals its word.
class CCmdWord : public CSectionCmd {
public:
	explicit CCmdWord(const char* pWord) : pWord_(pWord) {}
	CSectionCmd* Match(CExecCmdPrm* pPrm) override
	{
		return ScrIsWord(pPrm->CmdDat.szToken0, pWord_) ? this : nullptr;
	}

private:
	const char* pWord_;
};

// a := f(a, b) on the operands of tokens 1 and 2, both resolved first.
class CCmdArith : public CCmdWord {
public:
	using CCmdWord::CCmdWord;
	int Exec(CExecCmdPrm* pPrm) override
	{
		CSectionVar* pA = ScrFindOperand(pPrm, pPrm->CmdDat.szToken1);
		CSectionVar* pB = ScrFindOperand(pPrm, pPrm->CmdDat.szToken2);
		if (!pA || !pB) return 0;
		// Widened to int so that Apply sees the true sum or difference before limiting it to a
		// byte.
		int a = pA->Get();
		int b = pB->Get();
		pA->Set(Apply(a, b));
		return 1;
	}

protected:
	virtual uint8_t Apply(int a, int b) = 0;
};

class CCmdAdd : public CCmdArith {
public:
	CCmdAdd() : CCmdArith("@ADD") {}

protected:
	// Stops at the top instead of wrapping: 200 and 100 give 255, not 44.
	uint8_t Apply(int a, int b) override { return (uint8_t)(a + b > BYTE_MAX ? BYTE_MAX : a + b); }
};

class CCmdSub : public CCmdArith {
public:
	CCmdSub() : CCmdArith("@SUB") {}

protected:
	// Stops at the bottom instead of wrapping: 3 minus 5 gives 0, not 254.
	uint8_t Apply(int a, int b) override { return (uint8_t)(a < b ? 0 : a - b); }
};

class CCmdSet : public CCmdArith {
public:
	CCmdSet() : CCmdArith("@SET") {}

protected:
	uint8_t Apply(int, int b) override { return (uint8_t)b; }
};

class CCmdEnd : public CCmdWord {
public:
	CCmdEnd() : CCmdWord("@END") {}
	int Exec(CExecCmdPrm* pPrm) override
	{
		// Only a mark: the engine looks at it after the dispatch and then stops the run.
		pPrm->bEnd = 1;
		return 1;
	}
};

// The count is one for all engines: every poll lowers it.
class CCmdWait : public CCmdWord {
public:
	CCmdWait() : CCmdWord("@WAIT") {}
	int Exec(CExecCmdPrm* pPrm) override
	{
		nCount_ = ScrReadInt(pPrm->CmdDat.szToken1);
		return 1;
	}
	int Wait() override
	{
		// Lowers first and tests after. "@WAIT 3" answers 1, 1, 0 to three polls, the first of
		// them made right after the line itself, so "@WAIT 1" and "@WAIT 0" do not pause at all.
		nCount_ = nCount_ > 0 ? nCount_ - 1 : 0;
		return nCount_ > 0;
	}

private:
	int32_t nCount_ = 0;
};

class CCmdGosub : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override
	{
		const char* pWord = pPrm->CmdDat.szToken0;
		if (ScrIsWord(pWord, "@GOSUB"))
			nWhich_ = GOSUB;
		else if (ScrIsWord(pWord, "@RETURN"))
			nWhich_ = RETURN;
		else
			return nullptr;
		return this;
	}
	int Exec(CExecCmdPrm* pPrm) override
	{
		CScriptCore* pCore = pPrm->pScriptCore;
		if (nWhich_ == RETURN) return pCore->PopLine();
		// Saves the line of the "@GOSUB" before Rewind sets the line number to 0; "@RETURN" then
		// goes on with the line after it.
		if (!pCore->PushLine()) return 0;
		pCore->Rewind();
		return pCore->JumpLabel(pPrm->CmdDat.szToken1);
	}

private:
	enum { GOSUB, RETURN };
	int32_t nWhich_ = GOSUB;
};

class CCmdGoto : public CCmdWord {
public:
	CCmdGoto() : CCmdWord("@GOTO") {}
	int Exec(CExecCmdPrm* pPrm) override
	{
		// JumpLabel searches forward only, so starting at the top lets a jump reach labels above
		// the current line. Of two equal labels the first in the text is taken.
		pPrm->pScriptCore->Rewind();
		return pPrm->pScriptCore->JumpLabel(pPrm->CmdDat.szToken1);
	}
};

class CCmdIf : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override
	{
		const char* pWord = pPrm->CmdDat.szToken0;
		return ScrHasPrefix(pWord, "@IF") || ScrHasPrefix(pWord, "@ENDIF") ? this : nullptr;
	}
	int Exec(CExecCmdPrm* pPrm) override
	{
		// Reached at the end of a block that was carried out; there is nothing left to do.
		if (ScrHasPrefix(pPrm->CmdDat.szToken0, "@ENDIF")) return 1;
		CSectionVar* pA = ScrFindOperand(pPrm, pPrm->CmdDat.szToken1);
		if (!pA) return 0;
		// Must be read before the second look-up. Flags share one object, and so do constants: in
		// "@IF WFLG01 = WFLG02" finding the second flag changes which bit the first pointer
		// yields.
		uint8_t a = pA->Get();
		CSectionVar* pB = ScrFindOperand(pPrm, pPrm->CmdDat.Token(3));
		if (!pB) return 0;
		uint8_t b = pB->Get();
		int nTrue = Compare(pPrm->CmdDat.szToken2, a, b);
		if (nTrue < 0) return 0;
		// A false condition moves the core past the matching "@ENDIF", so the next line read is
		// the one after the block.
		return nTrue ? 1 : SkipBlock(pPrm->pScriptCore);
	}

private:
	// 1 true, 0 false, -1 no such operator.
	static int Compare(const char* pOp, uint8_t a, uint8_t b)
	{
		if (ScrIsWord(pOp, "=")) return a == b;
		if (ScrIsWord(pOp, "!=")) return a != b;
		if (ScrIsWord(pOp, ">")) return a > b;
		if (ScrIsWord(pOp, ">=")) return a >= b;
		if (ScrIsWord(pOp, "<")) return a < b;
		if (ScrIsWord(pOp, "<=")) return a <= b;
		return -1;
	}
	// Passes over the lines up to the matching "@ENDIF".
	static int SkipBlock(CScriptCore* pCore)
	{
		// Counts only the blocks opened inside the skipped one. An inner "@IF" raises it to 1, its
		// "@ENDIF" brings it back to 0, and the next "@ENDIF" is the one sought.
		int nDepth = 0;
		for (;;) {
			CmdDat cLine = pCore->NextCommand();
			if (cLine.nKind == 0) break;
			// Ten nested levels are accepted; the eleventh fails just as a missing "@ENDIF" does.
			if (ScrIsWord(cLine.szToken0, "@IF") && ++nDepth > IF_NEST_MAX) break;
			if (ScrIsWord(cLine.szToken0, "@ENDIF")) {
				if (nDepth == 0) return 1;
				--nDepth;
			}
		}
		GOS_ASSERT(0);
		return 0;
	}
};

class CCmdWflg : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override
	{
		const char* pWord = pPrm->CmdDat.szToken0;
		if (!ScrHasPrefix(pWord, "@WFLG")) return nullptr;
		// The digits follow the five characters of "@WFLG", so "@WFLG07" gives 7.
		nNumber_ = ScrReadDigits(pWord + 5, OPERAND_DIGITS);
		return this;
	}
	int Exec(CExecCmdPrm* pPrm) override
	{
		// The number serves only as a range check; the flag itself is looked up again by name on
		// the operand chain.
		return nNumber_ < WFLG_NUM ? ScrExecFlagLine(pPrm) : 0;
	}

private:
	int32_t nNumber_ = 0;
};

class CCmdWvar : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override
	{
		return ScrHasPrefix(pPrm->CmdDat.szToken0, "@WVAR") ? this : nullptr;
	}
	int Exec(CExecCmdPrm* pPrm) override { return ScrExecAssignLine(pPrm); }
};

CCmdAdd gcCmdAdd;
CCmdSub gcCmdSub;
CCmdSet gcCmdSet;
CCmdEnd gcCmdEnd;
CCmdWait gcCmdWait;
CCmdGosub gcCmdGosub;
CCmdGoto gcCmdGoto;
CCmdIf gcCmdIf;
CCmdWflg gcCmdWflg;
CCmdWvar gcCmdWvar;

// In the order "@XXX" tries them.
CSectionCmd* const gapBasicCmd[] = {
	&gcCmdAdd, &gcCmdSub, &gcCmdSet, &gcCmdEnd, &gcCmdWait,
	&gcCmdGosub, &gcCmdGoto, &gcCmdIf, &gcCmdWflg, &gcCmdWvar,
};
}

CScrComBasic::CScrComBasic() : pInnerCmd_(nullptr)
{
	SetName("@XXX");
}

int CScrComBasic::IsMatch(CExecCmdPrm* pPrm)
{
	// Forgets the handler of the previous line, so an unmatched line cannot run it again.
	pInnerCmd_ = nullptr;
	for (CSectionCmd* pCmd : gapBasicCmd) {
		pInnerCmd_ = pCmd->Match(pPrm);
		if (pInnerCmd_) break;
	}
	return pInnerCmd_ != nullptr;
}

int CScrComBasic::Execute(CExecCmdPrm* pPrm)
{
	GOS_ASSERT(pInnerCmd_);
	return pInnerCmd_ ? pInnerCmd_->Exec(pPrm) : 0;
}

int CScrComBasic::IsWait()
{
	// The handler kept by IsMatch must still be that of the waiting line, which holds as long as
	// this engine dispatches no other line before the wait is over.
	GOS_ASSERT(pInnerCmd_);
	return pInnerCmd_ ? pInnerCmd_->Wait() : 0;
}
