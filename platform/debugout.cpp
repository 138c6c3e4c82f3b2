#include "platform/debugout.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
PlatformDebugSink gpDebugSink = nullptr;
void* gpDebugSinkUser = nullptr;
bool gbDebugQuiet = false;
}

void PlatformSetDebugSink(PlatformDebugSink pSink, void* pUser, bool bQuiet)
{
	gpDebugSink = pSink;
	gpDebugSinkUser = pUser;
	gbDebugQuiet = pSink && bQuiet;
}

std::string PlatformSjisToUtf8(const char* pSjis)
{
	std::string out;
	iconv_t cd = iconv_open("UTF-8", "CP932");
	if (cd == (iconv_t)-1) return pSjis;
	char* in = const_cast<char*>(pSjis);
	size_t inLeft = std::strlen(pSjis);
	char buf[512];
	while (inLeft > 0) {
		char* o = buf;
		size_t oLeft = sizeof(buf);
		size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
		out.append(buf, o - buf);
		if (r == (size_t)-1 && errno != E2BIG) {
			out += "\xEF\xBF\xBD";
			++in;
			--inLeft;
		}
	}
	iconv_close(cd);
	return out;
}

void PlatformDebugOutput(const char* pSjis)
{
	if (gpDebugSink) gpDebugSink(pSjis, gpDebugSinkUser);
	if (gbDebugQuiet) return;
	std::string utf8 = PlatformSjisToUtf8(pSjis);
	std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}
