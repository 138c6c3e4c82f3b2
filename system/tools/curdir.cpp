/*
 * Turns the working directory from UTF-8 into Shift-JIS in a module buffer that GetCurDir returns;
 * when getcwd fails the text is empty.
 */
#include "system/tools/curdir.h"

#include <iconv.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr size_t CURDIR_SIZE = 261;
char gCurDir[CURDIR_SIZE];

// UTF-8 to Shift-JIS into out, cut at a whole character; characters that
// Shift-JIS lacks become '?'.
void Utf8ToSjis(const char* pUtf8, char* pOut, size_t nOutSize)
{
	char* o = pOut;
	size_t oLeft = nOutSize - 1;
	iconv_t cd = iconv_open("CP932", "UTF-8");
	if (cd == (iconv_t)-1) {
		size_t nLen = strnlen(pUtf8, oLeft);
		std::memcpy(pOut, pUtf8, nLen);
		pOut[nLen] = '\0';
		return;
	}
	char* in = const_cast<char*>(pUtf8);
	size_t inLeft = std::strlen(pUtf8);
	while (inLeft > 0 && oLeft > 0) {
		// E2BIG means the next character no longer fits, so the text ends on a whole one. On
		// another error one '?' stands for the character, whose lead byte and following 10xxxxxx
		// bytes are then skipped.
		if (iconv(cd, &in, &inLeft, &o, &oLeft) != (size_t)-1 || errno == E2BIG) break;
		*o++ = '?';
		oLeft--;
		do {
			in++;
			inLeft--;
		} while (inLeft > 0 && ((unsigned char)*in & 0xC0) == 0x80);
	}
	iconv_close(cd);
	*o = '\0';
}
}

const char* GetCurDir()
{
	char path[PATH_MAX];
	if (!getcwd(path, sizeof(path))) path[0] = '\0';
	Utf8ToSjis(path, gCurDir, sizeof(gCurDir));
	size_t nLen = std::strlen(gCurDir);
	if (nLen > 0 && gCurDir[nLen - 1] == '/') gCurDir[nLen - 1] = '\0';
	return gCurDir;
}
