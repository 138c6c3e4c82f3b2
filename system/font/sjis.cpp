/*
 * Classifies and steps over Shift-JIS bytes, widens characters to full width, converts to and from
 * UTF-16 through iconv, parses decimal numbers and edits fixed-size name buffers. The lead byte
 * test underlies stepping, clipped copies and the recovery after a piece that iconv rejects. The
 * number functions share the mantissa and exponent scanners, and the font size functions share one
 * rounding division. Nothing here is kept between calls.
 */
#include "system/font/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/devicecontext.h"

namespace {

constexpr int NAME_CHARS_MAX = NAME_SIZE - 1;
constexpr int EXPONENT_MAX = 9999;

// Full-width forms of 0x20..0x7E and of 0xA1..0xDF, two bytes each.
const char gFullAscii[] =
	"　！＂＃＄％＆＇（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
	"＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［＼］＾＿"
	"｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
const char gFullKana[] =
	"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
	"タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// These hold only when the compiler stores the literals as two-byte characters, as with CP932;
// UTF-8 would take three bytes for each, and the lookups by (c - first) * 2 would hit the wrong
// bytes.
static_assert(sizeof(gFullAscii) == (0x7E - 0x20 + 1) * 2 + 1);
static_assert(sizeof(gFullKana) == (0xDF - 0xA1 + 1) * 2 + 1);

const char gPunctuation[] = "？、。！…♪";

// memcpy because the pair may start at an odd address. The value depends on the machine: bytes
// 0x82 0x60 give 0x6082 on a little-endian one, while MakeSjisCode gives 0x8260, so the two kinds
// must not be mixed.
uint16_t MemoryValue(const char* p)
{
	uint16_t v;
	std::memcpy(&v, p, sizeof(v));
	return v;
}

const char* Utf16Name()
{
	return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

// One iconv pass. An input piece that does not convert is skipped by
// pSkip and stands as the replacement bytes. Returns the bytes stored;
// *pWhole is false when the output room ran out first.
struct Conversion {
	const char* pTo;
	const char* pFrom;
	const char* pReplacement;
	size_t nReplacement;
	size_t (*pSkip)(const char* pIn, size_t nIn);
};

size_t Convert(const Conversion& c, const char* pIn, size_t nIn, char* pOut, size_t nRoom, bool* pWhole)
{
	*pWhole = false;
	iconv_t cd = iconv_open(c.pTo, c.pFrom);
	if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
	char* pSrc = const_cast<char*>(pIn);
	char* pDst = pOut;
	size_t nLeft = nRoom;
	while (nIn > 0) {
		// iconv moves all four arguments past what it converted, so after a failure pSrc stands at
		// the rejected piece and the next pass resumes behind it.
		if (iconv(cd, &pSrc, &nIn, &pDst, &nLeft) != static_cast<size_t>(-1)) break;
		if (errno == E2BIG || nLeft < c.nReplacement) break;
		std::memcpy(pDst, c.pReplacement, c.nReplacement);
		pDst += c.nReplacement;
		nLeft -= c.nReplacement;
		const size_t nSkip = c.pSkip(pSrc, nIn);
		pSrc += nSkip;
		nIn -= nSkip;
	}
	iconv_close(cd);
	*pWhole = nIn == 0;
	return static_cast<size_t>(pDst - pOut);
}

// A lead byte with a bad trail byte is skipped alone, so the byte after it is still converted:
// 0x81 0x20 becomes the replacement and a space.
size_t SkipSjis(const char* pIn, size_t nIn)
{
	return nIn > 1 && IsSjisLeadByte(pIn[0]) && IsSjisTrailByte(pIn[1]) ? 2 : 1;
}

// A surrogate pair is skipped as a unit and yields one replacement, not two; b stays 0 at the last
// unit, so a lone high surrogate there skips two bytes.
size_t SkipUtf16(const char* pIn, size_t nIn)
{
	char16_t a = 0, b = 0;
	std::memcpy(&a, pIn, sizeof(a));
	if (nIn >= 4) std::memcpy(&b, pIn + 2, sizeof(b));
	const bool bPair = a >= 0xD800 && a < 0xDC00 && b >= 0xDC00 && b < 0xE000;
	return std::min(nIn, bPair ? size_t{4} : size_t{2});
}

// The mantissa of a number text: sign, digits, "." and digits.
struct Mantissa {
	const char* pEnd;
	double fValue;
	int nScale;  // powers of ten of integer digits left out of fValue
	bool bDigits;
};

Mantissa ScanMantissa(const char* p)
{
	Mantissa m = {p, 0.0, 0, false};
	double fSign = 1.0;
	if (*p == '+' || *p == '-') fSign = *p++ == '-' ? -1.0 : 1.0;
	for (; *p >= '0' && *p <= '9'; ++p, m.bDigits = true) {
		// Digits past double's range only count as powers of ten.
		if (m.fValue < 1e300)
			m.fValue = m.fValue * 10.0 + (*p - '0');
		else
			m.nScale = std::min(m.nScale + 1, EXPONENT_MAX);
	}
	if (*p == '.') {
		double fScale = 0.1;
		for (++p; *p >= '0' && *p <= '9'; ++p, m.bDigits = true, fScale *= 0.1) m.fValue += (*p - '0') * fScale;
	}
	// The sign waits until the fraction is added: applied to the 1 of "-1.5" earlier, it would
	// give -0.5.
	m.fValue *= fSign;
	m.pEnd = p;
	return m;
}

// An exponent after "E" or "e": sign and digits. *pEnd is where it stops.
int ScanExponent(const char* p, const char** pEnd)
{
	int nSign = 1;
	if (*p == '+' || *p == '-') nSign = *p++ == '-' ? -1 : 1;
	int nExp = 0;
	// Capping after each digit keeps the int from overflowing, as the largest step is 9999 * 10 +
	// 9.
	for (; *p >= '0' && *p <= '9'; ++p) nExp = std::min(nExp * 10 + (*p - '0'), EXPONENT_MAX);
	*pEnd = p;
	return nSign * nExp;
}

int MulDivRound(int64_t a, int64_t b, int64_t nDiv)
{
	if (nDiv == 0) return 0;
	const int64_t nProduct = a * b;
	const int64_t nAbsDiv = nDiv < 0 ? -nDiv : nDiv;
	const int64_t nAbs = ((nProduct < 0 ? -nProduct : nProduct) + nAbsDiv / 2) / nAbsDiv;
	const int64_t nQuotient = (nProduct < 0) != (nDiv < 0) ? -nAbs : nAbs;
	// The lower bound is -INT_MAX rather than INT_MIN because both callers negate the result.
	return static_cast<int>(std::clamp<int64_t>(nQuotient, -INT_MAX, INT_MAX));
}

} // namespace

bool IsSjisLeadByte(uint8_t c)
{
	return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

size_t SjisFitLength(const char* pText, size_t nLen, size_t nRoom)
{
	size_t n = 0;
	while (n < nLen && pText[n]) {
		const bool bLead = IsSjisLeadByte(static_cast<uint8_t>(pText[n]));
		if (bLead && (n + 1 >= nLen || !pText[n + 1])) break;  // a lead byte without its trail byte
		const size_t nChar = bLead ? 2 : 1;
		if (n + nChar > nRoom) break;
		n += nChar;
	}
	return n;
}

// nSize must be at least 1, since one byte is set aside for the NUL. strnlen stops the scan of a
// long source after nSize bytes.
void CopySjisText(char* pDest, size_t nSize, const char* pSrc)
{
	const size_t n = SjisFitLength(pSrc, strnlen(pSrc, nSize), nSize - 1);
	std::memcpy(pDest, pSrc, n);
	pDest[n] = '\0';
}

bool IsSjisSingleByte(uint8_t c)
{
	return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF);
}

bool IsSjisTrailByte(uint8_t c)
{
	return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

bool IsKanjiLevel2(uint16_t nCode)
{
	return nCode > 0x989D;
}

bool IsSjisPunctuation(uint16_t nValue)
{
	for (const char* p = gPunctuation; *p; p += 2)
		if (MemoryValue(p) == nValue) return true;
	return false;
}

uint16_t MakeSjisCode(uint8_t nFirst, uint8_t nSecond)
{
	return static_cast<uint16_t>((nFirst << 8) | nSecond);
}

void SplitSjisCode(uint8_t* pFirst, uint8_t* pSecond, uint16_t nCode)
{
	*pFirst = static_cast<uint8_t>(nCode >> 8);
	*pSecond = static_cast<uint8_t>(nCode & 0xFF);
}

// The ANSI code page is 932.
bool IsDbcsLead(uint8_t c)
{
	return IsSjisLeadByte(c);
}

const char* SjisNext(const char* p)
{
	if (!p || !*p) return p;
	return IsDbcsLead(p[0]) && p[1] ? p + 2 : p + 1;
}

// Walks forward from pStart because a trail byte can have the value of a lead byte or of ASCII, so
// the bytes just before p do not tell. For 0x83 0x41 0x42 and p at offset 3, it steps from 0 to 2
// and returns 2. With p at pStart it returns pStart.
const char* SjisPrev(const char* pStart, const char* p)
{
	const char* q = pStart;
	while (q && q < p) {
		const char* pNext = SjisNext(q);
		if (pNext == q || pNext >= p) break;
		q = pNext;
	}
	return q;
}

uint16_t ToFullWidthChar(uint8_t c)
{
	if (c >= 0x20 && c <= 0x7E) return MemoryValue(gFullAscii + (c - 0x20) * 2);
	if (c >= 0xA1 && c <= 0xDF) return MemoryValue(gFullKana + (c - 0xA1) * 2);
	return c;
}

void ToFullWidthString(uint16_t* pOut, size_t nOutCount, const char* pText)
{
	if (!pOut || nOutCount == 0) return;
	size_t n = 0;
	for (const char* p = pText; p && *p && n + 1 < nOutCount; p = SjisNext(p)) {
		const bool bDouble = SjisNext(p) - p == 2;
		pOut[n++] = bDouble ? MemoryValue(p) : ToFullWidthChar(static_cast<uint8_t>(*p));
	}
	pOut[n] = 0;
}

int AnsiToWide(char16_t* pOut, size_t nOutBytes, const char* pText)
{
	const size_t nUnits = nOutBytes / sizeof(char16_t);
	if (!pOut || nUnits == 0) return 0;
	const char16_t cReplacement = 0x30FB;
	const Conversion c = {Utf16Name(), "CP932", reinterpret_cast<const char*>(&cReplacement), sizeof(cReplacement), &SkipSjis};
	bool bWhole = true;
	size_t nStored = 0;
	if (pText)
		nStored = Convert(c, pText, std::strlen(pText), reinterpret_cast<char*>(pOut), (nUnits - 1) * sizeof(char16_t), &bWhole) / sizeof(char16_t);
	pOut[nStored] = 0;
	// Even when 0 is returned, pOut holds the converted part and its zero. An empty text returns
	// 1, for the zero alone, and a null one 0.
	return bWhole && pText ? static_cast<int>(nStored + 1) : 0;
}

int WideToAnsi(char* pOut, size_t nOutBytes, const char16_t* pText)
{
	if (!pOut || nOutBytes == 0) return 0;
	const Conversion c = {"CP932", Utf16Name(), "?", 1, &SkipUtf16};
	bool bWhole = true;
	size_t nStored = 0;
	if (pText) {
		size_t nLen = 0;
		while (pText[nLen]) ++nLen;
		nStored = Convert(c, reinterpret_cast<const char*>(pText), nLen * sizeof(char16_t), pOut, nOutBytes - 1, &bWhole);
	}
	pOut[nStored] = '\0';
	return bWhole && pText ? static_cast<int>(nStored + 1) : 0;
}

bool IsNumberText(const char* pText)
{
	if (!pText) return false;
	const Mantissa m = ScanMantissa(pText);
	if (!m.bDigits) return false;
	if (*m.pEnd != 'E' && *m.pEnd != 'e') return true;
	const char* pEnd = nullptr;
	ScanExponent(m.pEnd + 1, &pEnd);
	return *pEnd == '\0';
}

float ParseNumberText(const char* pText)
{
	if (!pText) return NUMBER_TEXT_INVALID;
	const Mantissa m = ScanMantissa(pText);
	if (!m.bDigits) return NUMBER_TEXT_INVALID;
	const char* pEnd = m.pEnd;
	int nExp = 0;
	if (*pEnd == 'E' || *pEnd == 'e') nExp = ScanExponent(pEnd + 1, &pEnd);
	if (*pEnd != '\0') return NUMBER_TEXT_INVALID;
	// Without this, "0E9999" would multiply zero by an infinite power of ten and give NaN.
	if (m.fValue == 0.0) return static_cast<float>(m.fValue);
	const double fValue = m.fValue * std::pow(10.0, nExp + m.nScale);
	if (std::fabs(fValue) > FLT_MAX) return fValue < 0 ? -HUGE_VALF : HUGE_VALF;
	return static_cast<float>(fValue);
}

int NameLength(const char* pName)
{
	const void* pZero = std::memchr(pName, 0, NAME_SIZE);
	return pZero ? static_cast<int>(static_cast<const char*>(pZero) - pName) : NAME_SIZE;
}

int NameFind(const char* pName, const char* pBytes, int nCount)
{
	const int nLen = NameLength(pName);
	if (nCount < 0) return NAME_SIZE;
	for (int i = 0; i + nCount <= nLen; ++i)
		if (std::memcmp(pName + i, pBytes, static_cast<size_t>(nCount)) == 0) return i;
	return NAME_SIZE;
}

// Built in a zeroed copy, so pBytes may point into pName and the tail is padded with zeros. The
// inserted bytes take precedence over the old tail: 10 bytes at position 5 of a 20-byte name keep
// 10 of the 15 bytes behind it, and the last 5 drop out.
void NameInsert(char* pName, const char* pBytes, int nPos, int nCount)
{
	if (nCount <= 0) return;
	const int nLen = std::min(NameLength(pName), NAME_CHARS_MAX);
	const int nAt = std::clamp(nPos, 0, nLen);
	char buf[NAME_SIZE] = {};
	std::memcpy(buf, pName, static_cast<size_t>(nAt));
	const int nInsert = std::min(nCount, NAME_CHARS_MAX - nAt);
	std::memcpy(buf + nAt, pBytes, static_cast<size_t>(nInsert));
	const int nRest = std::min(nLen - nAt, NAME_CHARS_MAX - nAt - nInsert);
	std::memcpy(buf + nAt + nInsert, pName + nAt, static_cast<size_t>(nRest));
	std::memcpy(pName, buf, NAME_SIZE);
}

void NameDelete(char* pName, int nPos, int nCount)
{
	if (nPos < 0 || nPos >= NAME_SIZE || nCount <= 0) return;
	const int nRemove = std::min(nCount, NAME_SIZE - nPos);
	std::memmove(pName + nPos, pName + nPos + nRemove, static_cast<size_t>(NAME_SIZE - nPos - nRemove));
	// Zeroing the freed tail guarantees a terminator for NameLength; the second memset then clears
	// whatever lay behind the first zero.
	std::memset(pName + NAME_SIZE - nRemove, 0, static_cast<size_t>(nRemove));
	const int nLen = NameLength(pName);
	std::memset(pName + nLen, 0, static_cast<size_t>(NAME_SIZE - nLen));
}

int FormatText(char* pBuffer, size_t nSize, const char* pFormat, ...)
{
	if (!pBuffer || nSize == 0) return 0;
	va_list args;
	va_start(args, pFormat);
	const int n = std::vsnprintf(pBuffer, nSize, pFormat, args);
	va_end(args);
	if (n < 0) {
		pBuffer[0] = '\0';
		return 0;
	}
	// vsnprintf returns the length of the uncut text, so a 12-character result in 8 bytes is
	// reported as 7.
	return static_cast<int>(std::min(static_cast<size_t>(n), nSize - 1));
}

// One screen: the window does not matter.
int GetDpiY(const void*)
{
	return PlatformScreenDpiY();
}

// 9 points at 100 dpi are 900 / 72 = 12.5, rounded to 13 and returned as -13; HeightToPoints turns
// -13 back into 9 (936 / 100).
int PointsToHeight(int nPoints, int nDpi)
{
	return -MulDivRound(nPoints, nDpi, 72);
}

int HeightToPoints(int nHeight, int nDpi)
{
	return -MulDivRound(nHeight, 72, nDpi);
}
