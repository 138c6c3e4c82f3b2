#include "system/script/scriptcore/scrtext.h"

#include <cstring>

#include "system/gosassert.h"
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
