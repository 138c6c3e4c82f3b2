#include "system/script/scriptcore/scriptreader.h"

CScriptReader::CScriptReader() : nPos_(TEXTBUFF_SIZE), pBuff_(nullptr) {}

void CScriptReader::Attach(const ScrTextBuff* pBuff)
{
	pBuff_ = pBuff;
	nPos_ = 0;
}

void CScriptReader::Seek(int32_t n)
{
	if (n >= 0 && n < TEXTBUFF_SIZE) nPos_ = n;
}

bool CScriptReader::IsEnd() const
{
	return !pBuff_ || nPos_ >= TEXTBUFF_SIZE;
}

char CScriptReader::GetChar()
{
	if (IsEnd()) return 0;
	char c = pBuff_->szText[nPos_];
	if (c == 0) {
		nPos_ = TEXTBUFF_SIZE;
		return 0;
	}
	++nPos_;
	return c;
}

// A line ends at an LF read after a CR of the same line; the LF replaces the
// byte before it and a NUL follows. A NUL read is stored like any byte.
bool CScriptReader::ReadLine(char* pLine, int nSize)
{
	bool bCr = false;
	int n = 0;
	while (!IsEnd()) {
		char c = GetChar();
		if (c == '\r') bCr = true;
		if (bCr && c == '\n') {
			if (n >= nSize) return false;
			pLine[n - 1] = '\n';
			pLine[n] = 0;
			return true;
		}
		if (n < nSize) pLine[n] = c;
		++n;
	}
	return n <= nSize;
}
