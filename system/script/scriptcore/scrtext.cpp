#include "system/script/scriptcore/scrtext.h"

#include "system/gosassert.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/util/curdir.h"
#include "system/util/file.h"
#include "system/util/textcopy.h"

// Only the text up to its NUL is ever read, so the bytes after it stay as
// they are (a fresh buffer's pages stay untouched).
int ScrLoadFile(ScrTextBuff* pBuff, const char* pName)
{
	pBuff->szText[0] = 0;
	pBuff->szName[0] = 0;
	CFileReader cFile;
	if (!cFile.Open(pName)) {
		GOS_ASSERT(0);
		return 0;
	}
	uint32_t dwSize = cFile.GetSize();
	if (!GOS_VERIFY(dwSize<TEXTBUFF_SIZE)) return 0;
	uint32_t nRead = 0;
	const bool bRead = cFile.Read(pBuff->szText, dwSize, &nRead);
	pBuff->szText[nRead] = 0;
	if (!bRead) return 0;
	CopyText(pBuff->szName, sizeof(pBuff->szName), pName);
	return 1;
}

bool ScrHasCommand(const ScrTextBuff* pBuff)
{
	bool bLineStart = true;
	for (const char* p = pBuff->szText; *p; ++p) {
		if (*p == '\n') {
			bLineStart = true;
		} else if (bLineStart && *p != ' ' && *p != '\t') {
			if (*p == '@') return true;
			bLineStart = false;
		}
	}
	return false;
}

void ScrLoadScript(ScrTextBuff* pBuff, const char* pName)
{
	if (!ScrLoadFile(pBuff, pName)) ScrFatal(nullptr, 0, "%s/%s : スクリプトを読み込めません", GetCurDir(), pName);
	if (!ScrHasCommand(pBuff)) ScrFatal(nullptr, 0, "%s/%s : スクリプトにコマンドがありません", GetCurDir(), pName);
}
