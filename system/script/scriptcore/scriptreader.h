#pragma once

#include <cstdint>

#include "system/script/scriptcore/scrtext.h"

// The character source over one script text.
class CScriptReader {
public:
	CScriptReader();

	void Attach(const ScrTextBuff* pBuff);
	void Seek(int32_t n);
	bool IsEnd() const;
	char GetChar();
	// Reads one line into nSize bytes; false when the line did not fit: then
	// the first nSize bytes are stored and the rest of the line is passed over.
	bool ReadLine(char* pLine, int nSize);
	const ScrTextBuff* GetBuff() const { return pBuff_; }

private:
	int32_t nPos_;   // TEXTBUFF_SIZE at the end
	const ScrTextBuff* pBuff_;
};
