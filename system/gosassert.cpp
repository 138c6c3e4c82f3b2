/*
 * Formats a failed check as one line for the debug output, then passes it to the hook if one is
 * set.
 */
#include "system/gosassert.h"

#include <cstdio>

#include "platform/debugout.h"

namespace {
GosAssertHook gpAssertHook = nullptr;
void* gpAssertUser = nullptr;
}

void GosSetAssertHook(GosAssertHook pHook, void* pUser)
{
	gpAssertHook = pHook;
	gpAssertUser = pUser;
}

void GosAssertFailed(const char* pExpr, const char* pFile, int nLine)
{
	char text[1024];
	// A longer report is cut to 1023 characters and still ends in a NUL.
	std::snprintf(text, sizeof(text), "%s(%d) : assertion failed: %s\n", pFile, nLine, pExpr);
	PlatformDebugOutput(text);
	if (gpAssertHook) gpAssertHook(pExpr, pFile, nLine, gpAssertUser);
}
