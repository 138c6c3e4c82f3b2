#include "system/script/scriptcore/scrtext.h"

#include <cstring>

#include "system/gosassert.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/util/curdir.h"
#include "system/util/file.h"
#include "system/util/textcopy.h"

int ScrLoadFile(ScrTextBuff* pBuff, const char* pName)
{
	std::memset(pBuff, 0, sizeof(*pBuff));
	CFileReader cFile;
	if (!cFile.Open(pName)) {
		GOS_ASSERT(0);
		return 0;
	}
	uint32_t dwSize = cFile.GetSize();
	if (!GOS_VERIFY(dwSize<TEXTBUFF_SIZE)) return 0;
	if (!cFile.Read(pBuff->szText, dwSize)) return 0;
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
