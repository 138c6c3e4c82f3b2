#include "platform/textcode.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Length of the UTF-8 character at p, at most nLeft.
size_t Utf8CharLength(const char* p, size_t nLeft)
{
	size_t n = 1;
	while (n < nLeft && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
	return n;
}

size_t OneByte(const char*, size_t)
{
	return 1;
}

// Converts the whole text; a piece that does not convert becomes pReplace
// and is passed over by pSkip. False when anything was replaced.
bool Convert(const char* pTo, const char* pFrom, const char* pText, const char* pReplace,
	size_t (*pSkip)(const char*, size_t), std::string* pOut)
{
	pOut->clear();
	iconv_t cd = iconv_open(pTo, pFrom);
	if (cd == (iconv_t)-1) {
		*pOut = pText;
		return false;
	}
	bool bComplete = true;
	char* pIn = const_cast<char*>(pText);
	size_t nInLeft = std::strlen(pText);
	char buf[512];
	while (nInLeft > 0) {
		char* pBuf = buf;
		size_t nBufLeft = sizeof(buf);
		const size_t nResult = iconv(cd, &pIn, &nInLeft, &pBuf, &nBufLeft);
		pOut->append(buf, (size_t)(pBuf - buf));
		if (nResult == (size_t)-1 && errno != E2BIG) {
			*pOut += pReplace;
			const size_t nSkip = pSkip(pIn, nInLeft);
			pIn += nSkip;
			nInLeft -= nSkip;
			bComplete = false;
		}
	}
	iconv_close(cd);
	return bComplete;
}

}  // namespace

std::string PlatformSjisToUtf8(const char* pSjis)
{
	std::string utf8;
	Convert("UTF-8", "CP932", pSjis, "\xEF\xBF\xBD", &OneByte, &utf8);
	return utf8;
}

bool PlatformUtf8ToSjis(const char* pUtf8, std::string* pSjis)
{
	return Convert("CP932", "UTF-8", pUtf8, "?", &Utf8CharLength, pSjis);
}
