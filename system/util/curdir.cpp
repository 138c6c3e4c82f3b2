/*
 * Fetches the working directory, converts it to Shift-JIS and keeps the part that fits in a module
 * buffer.
 */
#include "system/util/curdir.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/textcode.h"
#include "system/font/sjis.h"

namespace {
constexpr size_t CURDIR_SIZE = 261;
char gCurDir[CURDIR_SIZE];
}

const char* GetCurDir()
{
	char path[PATH_MAX];
	if (!getcwd(path, sizeof(path))) path[0] = '\0';
	std::string sjis;
	PlatformUtf8ToSjis(path, &sjis);
	// Cut at a whole character; characters that Shift-JIS lacks are "?".
	const size_t nLen = SjisFitLength(sjis.c_str(), sjis.size(), CURDIR_SIZE - 1);
	std::memcpy(gCurDir, sjis.data(), nLen);
	gCurDir[nLen] = '\0';
	// Only the root ends in '/', so this turns "/" into ""; a failed getcwd gives "" too.
	if (nLen > 0 && gCurDir[nLen - 1] == '/') gCurDir[nLen - 1] = '\0';
	return gCurDir;
}
