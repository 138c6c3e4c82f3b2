#pragma once

#include <cstdint>

#include "system/script/scriptcore/cmddat.h"
#include "system/script/scriptcore/scriptreader.h"

constexpr int LINEBUFF_SIZE = 822;   // 820 characters, LF and NUL
constexpr int STACK_LINENO_SIZE = 8;

// Reads a script line by line and tokenizes its command lines.
class CScriptCore {
public:
	CScriptCore();
	virtual ~CScriptCore();

	int Attach(const ScrTextBuff* pBuff);
	void Reset();
	void Rewind();

	// The next line that is not a "//" comment; 0 at the end of the text.
	int ReadLine();
	int Tokenize();
	void SkipBlanks();
	int ReadToken(char* pField, int nLimit);
	static int LineKind(const char* pToken0);

	// The next command line (kind 1), or kind 0 at the end of the text or on a
	// line that cannot be tokenized. A line too long for the line buffer comes
	// back as kind 1 with empty words, so no command takes it.
	CmdDat NextCommand();
	int JumpLabel(const char* pLabel);
	int SeekLine(int32_t n);
	// 0, with the assertion, when STACK_LINENO_SIZE returns are pending already.
	int PushLine();
	int PopLine();

	int32_t GetLineNo() const { return nLineNo_; }
	const char* GetFileName() const;

private:
	CScriptReader cReader_;
	char szLine_[LINEBUFF_SIZE];
	int32_t nColumn_;
	CmdDat cCmdDat_;
	int32_t nLineNo_;   // lines read since the top; -1 when reset
	int32_t nStackLineNo_[STACK_LINENO_SIZE];
	int32_t StackLineNoTop;
	bool bLongLine_;    // the line read did not fit the line buffer
};
