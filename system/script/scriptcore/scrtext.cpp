#include "system/script/scriptcore/scrtext.h"

#include <cstdio>
#include <cstring>

#include "system/gosassert.h"
#include "system/tools/file.h"

int ScrLoadFile(ScrTextBuff* pBuff, const char* pName)
{
	std::memset(pBuff, 0, sizeof(*pBuff));
	CFileReader cFile;
	if (!cFile.Open(pName)) {
		GOS_ASSERT(0);
		return 0;
	}
	uint32_t dwSize = cFile.GetSize();
	GOS_ASSERT(dwSize<TEXTBUFF_SIZE);
	if (dwSize >= TEXTBUFF_SIZE) return 0;
	if (!cFile.Read(pBuff->szText, dwSize)) return 0;
	std::snprintf(pBuff->szName, sizeof(pBuff->szName), "%s", pName);
	return 1;
}
