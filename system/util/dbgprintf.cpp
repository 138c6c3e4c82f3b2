/*
 * Formats on the stack, with vsnprintf bounding the text, then passes it to PlatformDebugOutput.
 */
#include "system/util/dbgprintf.h"

#include <cstdarg>
#include <cstdio>

#include "platform/debugout.h"

void DbgPrintf(const char* pFormat, ...)
{
	char text[2048];
	va_list args;
	va_start(args, pFormat);
	std::vsnprintf(text, sizeof(text), pFormat, args);
	va_end(args);
	PlatformDebugOutput(text);
}
