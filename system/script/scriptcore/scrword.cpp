/*
 * Reads decimal numbers from script text and compares words, all on NUL-terminated strings.
 */
#include "system/script/scriptcore/scrword.h"

#include <cstring>

namespace {
constexpr int64_t READ_INT_MAX = INT32_MAX;

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}
}

int32_t ScrReadInt(const char* p)
{
	bool bMinus = *p == '-';
	if (*p == '-' || *p == '+') ++p;
	int64_t n = 0;
	// Growth stops once n reaches INT32_MAX, so the 64-bit value cannot overflow however many
	// digits follow; -9999999999 gives -2147483647.
	for (; IsDigit(*p); ++p)
		if (n < READ_INT_MAX) n = n * 10 + (*p - '0');
	if (n > READ_INT_MAX) n = READ_INT_MAX;
	return (int32_t)(bMinus ? -n : n);
}

int32_t ScrReadDigits(const char* p, int nMax)
{
	int32_t n = 0;
	for (int i = 0; i < nMax && IsDigit(p[i]); ++i) n = n * 10 + (p[i] - '0');
	return n;
}

bool ScrHasPrefix(const char* p, const char* pPrefix)
{
	return std::strncmp(p, pPrefix, std::strlen(pPrefix)) == 0;
}

bool ScrIsWord(const char* p, const char* pWord)
{
	return std::strcmp(p, pWord) == 0;
}
