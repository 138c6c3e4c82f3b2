/*
 * Turns the keyword and list words of a script command into numbers. A keyword is compared whole
 * and writes its output only on a match, so a caller sets the default first. The list forms work
 * on a bounded copy of the word, step from comma to comma, and read the last item after the loop,
 * where the closing bracket must follow.
 */
#include "system/script/scriptcore/scrparse.h"

#include <cstdio>
#include <cstring>

#include "system/gosassert.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/script/scriptcore/scrword.h"

namespace {
constexpr int WORK_SIZE = 256;
constexpr int WORK_CHARS = 254;
constexpr int32_t BIT_NUM = 32;

struct ScrKeyword {
	const char* pWord;
	int32_t nValue;
};

const ScrKeyword VEC_WORDS[] = {
	{"VEC_D", 0}, {"VEC_U", 1}, {"VEC_L", 2}, {"VEC_R", 3},
};

const ScrKeyword IVAL_WORDS[] = {
	{"IVAL_R", 0}, {"IVAL_RD", 1}, {"IVAL_D", 2}, {"IVAL_LD", 3},
	{"IVAL_L", 4}, {"IVAL_LU", 5}, {"IVAL_U", 6}, {"IVAL_RU", 7},
};

template <size_t N>
void ParseKeyword(int32_t* pOut, const char* pWord, const ScrKeyword (&aWords)[N])
{
	for (const ScrKeyword& k : aWords)
		if (ScrIsWord(pWord, k.pWord)) *pOut = k.nValue;
}

// The word as the parsers see it: at most WORK_CHARS characters.
void CopyWork(char (&szWork)[WORK_SIZE], const char* pWord)
{
	std::snprintf(szWork, sizeof(szWork), "%.*s", WORK_CHARS, pWord);
}

int ListFailed()
{
	GOS_ASSERT(0);
	return 0;
}

void SetBit(int32_t* pOut, int32_t n)
{
	// Numbers outside 0 to 31 are passed over, because such a shift is undefined; the unsigned 1u
	// lets bit 31 be set.
	if (n >= 0 && n < BIT_NUM) *pOut = (int32_t)((uint32_t)*pOut | 1u << n);
}
}

void ScrParseVec(int32_t* pOut, const char* pWord)
{
	ParseKeyword(pOut, pWord, VEC_WORDS);
}

void ScrParseIval(int32_t* pOut, const char* pWord)
{
	ParseKeyword(pOut, pWord, IVAL_WORDS);
}

void ScrParseRot(float* pOut, const char* pWord)
{
	if (ScrIsWord(pWord, "ROT90")) *pOut = 1.5707964f;
	if (ScrIsWord(pWord, "ROT180")) *pOut = 3.1415927f;
	if (ScrIsWord(pWord, "ROT270")) *pOut = 4.712389f;
}

const char* ScrParseNull(const char* pWord)
{
	return ScrIsWord(pWord, "NULL") ? nullptr : pWord;
}

void ScrParseBit(int32_t* pOut, const char* pWord)
{
	if (!ScrHasPrefix(pWord, "BIT(")) return;
	char szWork[WORK_SIZE];
	CopyWork(szWork, pWord);
	const char* p = szWork + 4;
	// ScrReadInt stops at the comma or bracket, so BIT(0,3) sets bit 0 in the loop and bit 3 after
	// it, which makes 9 of a zero output; bits already set stay.
	for (const char* pComma; (pComma = std::strchr(p, ',')) != nullptr; p = pComma + 1)
		SetBit(pOut, ScrReadInt(p));
	if (!std::strchr(p, ')')) ScrFatalInLine("BIT( の後に ) がありません (%s)", szWork);
	SetBit(pOut, ScrReadInt(p));
}

int ScrParseIntList(int32_t* pOut, int n, const char* pWord)
{
	char szWork[WORK_SIZE];
	CopyWork(szWork, pWord);
	if (szWork[0] != '(') ScrFatalInLine("数値の並びが ( で始まっていません (%s)", szWork);
	int nDone = 0;
	const char* p = szWork + 1;
	for (const char* pComma; (pComma = std::strchr(p, ',')) != nullptr; p = pComma + 1) {
		if (nDone < n) pOut[nDone++] = ScrReadInt(p);
		// A comma after the nth number means there are too many: (4,5,6) with n = 2 fails here
		// with 4 and 5 already stored in pOut.
		if (nDone >= n) return ListFailed();
	}
	if (!std::strchr(p, ')') || nDone >= n) return ListFailed();
	pOut[nDone++] = ScrReadInt(p);
	return nDone == n ? 1 : ListFailed();
}
