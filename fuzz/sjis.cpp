// The Shift-JIS helpers over any text: fitting, stepping both ways, the
// full-width and UTF-16 conversions into buffers of many sizes, number texts,
// and the name buffer edits with positions and counts taken from the input.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "system/font/sjis.h"

namespace {

constexpr size_t BUFFER_SIZES[] = {1, 2, 3, 4, 7, 16, 255, 1024};

// The character starts of the text, forward, and the end.
std::vector<const char*> Starts(const char* pText)
{
	std::vector<const char*> starts{pText};
	for (const char* p = pText; *p;) {
		const char* pNext = SjisNext(p);
		FUZZ_CHECK(pNext == p + 1 || pNext == p + 2);
		FUZZ_CHECK(std::memchr(p, 0, (size_t)(pNext - p)) == nullptr);
		starts.push_back(p = pNext);
	}
	return starts;
}

void CheckStepping(const char* pText)
{
	const std::vector<const char*> starts = Starts(pText);
	for (size_t i = 1; i < starts.size(); ++i) FUZZ_CHECK(SjisPrev(pText, starts[i]) == starts[i - 1]);
	// A fit of the whole text ends at a character start.
	const size_t nLen = std::strlen(pText);
	for (size_t nRoom : BUFFER_SIZES) {
		const size_t n = SjisFitLength(pText, nLen, nRoom);
		FUZZ_CHECK(n <= nRoom && n <= nLen);
		bool bStart = false;
		for (const char* p : starts) bStart = bStart || p == pText + n;
		FUZZ_CHECK(bStart);
	}
}

void CheckConversions(const char* pText)
{
	for (size_t nSize : BUFFER_SIZES) {
		std::unique_ptr<uint16_t[]> pFull(new uint16_t[nSize]);
		ToFullWidthString(pFull.get(), nSize, pText);
		FUZZ_CHECK(std::find(pFull.get(), pFull.get() + nSize, 0) != pFull.get() + nSize);

		std::unique_ptr<char16_t[]> pWide(new char16_t[nSize]);
		const int nUnits = AnsiToWide(pWide.get(), nSize * sizeof(char16_t), pText);
		FUZZ_CHECK(nUnits >= 0 && (size_t)nUnits <= nSize);
		FUZZ_CHECK(std::find(pWide.get(), pWide.get() + nSize, 0) != pWide.get() + nSize);

		std::unique_ptr<char[]> pBack(new char[nSize]);
		const int nBytes = WideToAnsi(pBack.get(), nSize, pWide.get());
		FUZZ_CHECK(nBytes >= 0 && (size_t)nBytes <= nSize);
		FUZZ_CHECK(std::memchr(pBack.get(), 0, nSize) != nullptr);

		std::unique_ptr<char[]> pFormatted(new char[nSize]);
		const int nFormatted = FormatText(pFormatted.get(), nSize, "%s", pText);
		FUZZ_CHECK(nFormatted >= 0 && (size_t)nFormatted < nSize && pFormatted[nFormatted] == '\0');
	}
}

void CheckNumber(const char* pText)
{
	const float fValue = ParseNumberText(pText);
	if (!IsNumberText(pText)) FUZZ_CHECK(fValue == NUMBER_TEXT_INVALID);
	else FUZZ_CHECK(!std::isnan(fValue));
}

// Edits of a name made of the input's first bytes; it keeps its zero.
void CheckNames(const std::string& bytes)
{
	std::unique_ptr<char[]> pName(new char[NAME_SIZE]());
	std::memcpy(pName.get(), bytes.data(), std::min(bytes.size(), (size_t)NAME_SIZE - 1));
	for (size_t i = 0; i + 1 < bytes.size() && i < 16; i += 2) {
		const int nPos = (int8_t)bytes[i];
		const int nCount = (int8_t)bytes[i + 1];
		const int nHave = (int)(bytes.size() - i);
		NameFind(pName.get(), bytes.data() + i, std::min(nCount, nHave));
		if (i % 4 == 0)
			NameInsert(pName.get(), bytes.data() + i, nPos, std::min(nCount, nHave));
		else
			NameDelete(pName.get(), nPos, nCount);
		FUZZ_CHECK(NameLength(pName.get()) < NAME_SIZE);
	}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	const std::string bytes = FuzzBytes(pData, nSize);
	// A block of exactly the text and its zero, so reads past it are caught.
	std::unique_ptr<char[]> pCopy(new char[nSize + 1]);
	std::memcpy(pCopy.get(), pData, nSize);
	pCopy[nSize] = '\0';
	const char* pText = pCopy.get();
	CheckStepping(pText);
	CheckConversions(pText);
	CheckNumber(pText);
	CheckNames(bytes);
	return 0;
}
