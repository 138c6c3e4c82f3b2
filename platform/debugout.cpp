/*
 * Hands each debug text first to the sink, unconverted, then writes it to stderr as UTF-8 unless
 * quiet.
 */
#include "platform/debugout.h"

#include <cstdio>
#include <string>

#include "platform/textcode.h"

namespace {
PlatformDebugSink gpDebugSink = nullptr;
void* gpDebugSinkUser = nullptr;
bool gbDebugQuiet = false;
}

void PlatformSetDebugSink(PlatformDebugSink pSink, void* pUser, bool bQuiet)
{
	gpDebugSink = pSink;
	gpDebugSinkUser = pUser;
	// Without a sink quiet stays off, so texts still reach stderr.
	gbDebugQuiet = pSink && bQuiet;
}

void PlatformDebugOutput(const char* pSjis)
{
	if (gpDebugSink) gpDebugSink(pSjis, gpDebugSinkUser);
	if (gbDebugQuiet) return;
	std::string utf8 = PlatformSjisToUtf8(pSjis);
	std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}
