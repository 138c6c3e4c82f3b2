/*
 * Cuts a command line into tokens with strtok_r and hands each to a callback through one reused
 * stack buffer, so a handler must copy what it wants to keep.
 */
#include "system/tools/cmdline.h"

#include <cstring>

namespace {
constexpr size_t TOKEN_BUFF_SIZE = 256;
constexpr const char* TOKEN_SEPARATORS = " /";
}

void SplitCommandLine(char* pText, CmdLineHandler pHandler, void* pUser)
{
	if (!pText) return;
	char token[TOKEN_BUFF_SIZE];
	int nIndex = 0;
	char* pSave = nullptr;
	for (char* p = strtok_r(pText, TOKEN_SEPARATORS, &pSave); p; p = strtok_r(nullptr, TOKEN_SEPARATORS, &pSave)) {
		size_t nLen = strnlen(p, TOKEN_BUFF_SIZE - 1);
		std::memcpy(token, p, nLen);
		token[nLen] = '\0';
		pHandler(nIndex++, token, pUser);
	}
}
