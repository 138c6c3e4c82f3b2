/*
 * Splits a command line destructively with strtok_r: "a b/c" yields token 0 "a", 1 "b" and 2 "c",
 * while a null text makes no calls.
 */
#include "system/util/cmdline.h"

#include <cstring>

#include "system/util/textcopy.h"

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
		CopyText(token, sizeof(token), p);
		pHandler(nIndex++, token, pUser);
	}
}
