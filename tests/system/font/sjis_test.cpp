/*
 * Checks the text helpers: Shift-JIS byte classes, stepping and cutting, full-width and UTF-16
 * conversion, number parsing, fixed-size name buffers, bounded printf and point sizes. Most tests
 * run a table of inputs and expected results through one function. Cuts are the common theme: a
 * copy must not split a two-byte character, must end its output and must leave the bytes behind
 * the buffer alone. The literals have to be compiled as Shift-JIS, since the tests work on their
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "system/font/sjis.h"

namespace {

// Reads two bytes in the machine's own order, the form the punctuation and full-width functions
// use. On a little-endian machine "？", bytes 81 48, gives 0x4881, while Code gives 0x8148.
uint16_t Memory(const char* p)
{
	uint16_t v;
	std::memcpy(&v, p, sizeof(v));
	return v;
}

uint16_t Code(const char* p)
{
	return MakeSjisCode(static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]));
}

struct ByteCase {
	uint8_t c;
	bool bLead, bSingle, bTrail;
};
// Values on both sides of each range limit. Lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC; trail
// bytes overlap them and ASCII, so a byte alone does not tell its role.
const ByteCase gByteCases[] = {
	{0x00, false, false, false}, {0x1F, false, false, false}, {0x20, false, true, false},
	{0x3F, false, true, false}, {0x40, false, true, true}, {0x7E, false, true, true},
	{0x7F, false, false, false}, {0x80, false, false, true}, {0x81, true, false, true},
	{0x9F, true, false, true}, {0xA0, false, false, true}, {0xA1, false, true, true},
	{0xDF, false, true, true}, {0xE0, true, false, true}, {0xFC, true, false, true},
	{0xFD, false, false, false}, {0xFF, false, false, false},
};

TEST(SjisBytes, Classes)
{
	for (const ByteCase& b : gByteCases) {
		SCOPED_TRACE(b.c);
		EXPECT_EQ(IsSjisLeadByte(b.c), b.bLead);
		EXPECT_EQ(IsDbcsLead(b.c), b.bLead);
		EXPECT_EQ(IsSjisSingleByte(b.c), b.bSingle);
		EXPECT_EQ(IsSjisTrailByte(b.c), b.bTrail);
	}
}

TEST(SjisBytes, LeadByteOfEveryLiteral)
{
	for (const char* p : {"漢字", "ヴェルノア", "＠～", "熙"})
		for (; *p; p += 2) EXPECT_TRUE(IsSjisLeadByte(static_cast<uint8_t>(*p))) << p;
}

TEST(SjisCodes, KanjiLevel2StartsAfterLevel1)
{
	EXPECT_FALSE(IsKanjiLevel2(Code("腕")));   // last first-level kanji
	EXPECT_TRUE(IsKanjiLevel2(Code("弌")));    // first second-level kanji
	// The border in numbers: unlike the punctuation test, this function takes the code with the
	// lead byte high.
	EXPECT_FALSE(IsKanjiLevel2(0x989D));
	EXPECT_TRUE(IsKanjiLevel2(0x989E));
	EXPECT_FALSE(IsKanjiLevel2(Code("あ")));
}

TEST(SjisCodes, Punctuation)
{
	for (const char* p : {"？", "、", "。", "！", "…", "♪"}) EXPECT_TRUE(IsSjisPunctuation(Memory(p))) << p;
	for (const char* p : {"あ", "・", "，", "?!"}) EXPECT_FALSE(IsSjisPunctuation(Memory(p))) << p;
	// The same character with its bytes in Code's order is not recognised on a little-endian
	// machine.
	EXPECT_FALSE(IsSjisPunctuation(Code("？")));
}

TEST(SjisCodes, MakeAndSplit)
{
	EXPECT_EQ(MakeSjisCode(0x82, 0xA0), 0x82A0);
	uint8_t a = 0, b = 0;
	SplitSjisCode(&a, &b, 0x889F);
	EXPECT_EQ(a, 0x88);
	EXPECT_EQ(b, 0x9F);
}

TEST(SjisStep, NextAndPrev)
{
	// "ソ" has the trail byte 0x5C ("\").
	const char* t = "aソb\x82";
	// Offsets of the character starts. The two-byte character covers 1 and 2, and the lone lead
	// byte at 4 counts as one character, so the walk ends on the terminator at 5.
	const std::vector<int> gStarts = {0, 1, 3, 4, 5};
	const char* p = t;
	for (size_t i = 1; i < gStarts.size(); ++i) {
		p = SjisNext(p);
		EXPECT_EQ(p - t, gStarts[i]);
		EXPECT_EQ(SjisPrev(t, p) - t, gStarts[i - 1]);
	}
	EXPECT_EQ(SjisNext(p), p);          // the terminator is never passed
	EXPECT_EQ(SjisPrev(t, t), t);
	EXPECT_EQ(SjisPrev(t, t + 2) - t, 1);   // inside "ソ": back to its start
}

TEST(SjisStep, FitKeepsWholeCharacters)
{
	// The result is the number of bytes that can be copied without cutting a character. One
	// literal is split after \x82 because the c behind it would be read as another hex digit.
	const struct {
		const char* pText;
		size_t nLen, nRoom, nWant;
	} cases[] = {
		{"abc", 3, 8, 3},
		{"abc", 3, 2, 2},
		{"aソb", 4, 2, 1},          // "ソ" would be cut
		{"aソb", 4, 3, 3},
		{"abc\x82", 4, 8, 3},       // a lead byte at the end of the text
		{"ab\x82" "c", 3, 8, 2},    // its trail byte lies past the length
		{"ab\0\x82\x40", 5, 8, 2},  // the text ends at the NUL
		{"\x82", 1, 8, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(SjisFitLength(c.pText, c.nLen, c.nRoom), c.nWant) << c.pText << " " << c.nLen << " " << c.nRoom;
}

TEST(SjisStep, CopyCutsBeforeACharacterThatDoesNotFit)
{
	const struct {
		const char* pText;
		const char* pWant;
	} cases[] = {
		{"abc", "abc"},
		{"abcde", "abcd"},
		{"abcソ", "abc"},       // the copy has room for its lead byte only
		{"abソ", "abソ"},
		{"ab\x82", "ab"},      // a lead byte before the NUL
	};
	for (const auto& c : cases) {
		// One byte more than the size passed below. Size 5 means four bytes of text and the
		// terminator, so the sixth must keep its 'x'.
		char out[6];
		std::memset(out, 'x', sizeof(out));
		CopySjisText(out, 5, c.pText);
		EXPECT_STREQ(out, c.pWant) << c.pText;
		EXPECT_EQ(out[5], 'x') << c.pText;
	}
}

TEST(SjisFullWidth, Characters)
{
	const struct {
		uint8_t c;
		const char* pFull;
	} gCases[] = {
		{' ', "　"}, {'A', "Ａ"}, {'z', "ｚ"}, {'0', "０"}, {'~', "～"}, {'-', "－"}, {'\\', "＼"},
		{0xA1, "。"}, {0xB6, "カ"}, {0xDD, "ン"}, {0xDE, "゛"}, {0xDF, "゜"},
	};
	for (const auto& c : gCases) EXPECT_EQ(ToFullWidthChar(c.c), Memory(c.pFull)) << c.pFull;
	// Characters without a full-width form, control codes and stray bytes among them, come back
	// unchanged.
	for (uint8_t c : {0x0A, 0x7F, 0x80, 0xA0, 0xE0}) EXPECT_EQ(ToFullWidthChar(c), c);
}

TEST(SjisFullWidth, String)
{
	uint16_t out[8];
	std::memset(out, 0xFF, sizeof(out));
	ToFullWidthString(out, 8, "aｶ漢 ");
	const std::vector<uint16_t> want = {Memory("ａ"), Memory("カ"), Memory("漢"), Memory("　"), 0};
	EXPECT_EQ(std::vector<uint16_t>(out, out + 5), want);
	// Nothing is written behind the terminator; the rest of the buffer is not padded.
	EXPECT_EQ(out[5], 0xFFFF);

	// The size counts 16-bit units with the terminator, so 3 leaves room for two characters.
	ToFullWidthString(out, 3, "abcd");
	EXPECT_EQ(std::vector<uint16_t>(out, out + 3), (std::vector<uint16_t>{Memory("ａ"), Memory("ｂ"), 0}));
	ToFullWidthString(out, 8, "a\x82");   // a lone lead byte is one character
	EXPECT_EQ(std::vector<uint16_t>(out, out + 3), (std::vector<uint16_t>{Memory("ａ"), 0x82, 0}));
}

TEST(SjisConvert, AnsiToWide)
{
	char16_t out[16];
	// The size is in bytes, and the result counts characters with the terminator: 7 + 1 = 8.
	EXPECT_EQ(AnsiToWide(out, sizeof(out), "ヴェルノアｶA"), 8);
	EXPECT_EQ(std::u16string(out), u"ヴェルノアｶA");

	EXPECT_EQ(AnsiToWide(out, 3 * sizeof(char16_t), "漢字ab"), 0);   // cut, but terminated
	EXPECT_EQ(std::u16string(out), u"漢字");

	// A lead byte without a valid trail byte becomes U+30FB. The space behind 0x81 is no trail
	// byte and is kept.
	EXPECT_EQ(AnsiToWide(out, sizeof(out), "a\x81 b\x82"), 6);
	EXPECT_EQ(std::u16string(out), u"a\u30FB b\u30FB");
	EXPECT_EQ(AnsiToWide(out, sizeof(out), ""), 1);
	EXPECT_EQ(out[0], 0);
}

TEST(SjisConvert, WideToAnsi)
{
	char out[16];
	EXPECT_EQ(WideToAnsi(out, sizeof(out), u"漢字Aｶ"), 7);
	EXPECT_STREQ(out, "漢字Aｶ");

	// The second character would fill bytes 3 and 4 and leave no room for the terminator, so it is
	// dropped, and 0 reports the cut.
	EXPECT_EQ(WideToAnsi(out, 4, u"漢字"), 0);   // never half a character
	EXPECT_STREQ(out, "漢");

	// A surrogate pair gives one question mark, not two, and so does half a pair.
	EXPECT_EQ(WideToAnsi(out, sizeof(out), u"a\U0001F600b\xD800"), 5);
	EXPECT_STREQ(out, "a?b?");
}

struct NumberCase {
	const char* pText;
	bool bNumber;
	float fValue;
};
// Must be an ordinary float: the comparison below would fail on a NaN even when both sides are
// NaN.
constexpr float BAD = NUMBER_TEXT_INVALID;
// The two functions can disagree: "12abc" and "1.5.3" pass IsNumberText but have no value, so a
// caller must check the parsed result too. An exponent mark without digits is ignored, as in "1e".
const NumberCase gNumberCases[] = {
	{"-1.5e2", true, -150.0f}, {"12abc", true, BAD}, {"12", true, 12.0f}, {"+.5", true, 0.5f},
	{"1.", true, 1.0f}, {"1E-2", true, 0.01f}, {"2e+3", true, 2000.0f}, {"1e", true, 1.0f},
	{"1.5.3", true, BAD}, {"", false, BAD}, {"-", false, BAD}, {".", false, BAD}, {"e5", false, BAD},
	{"1e5x", false, BAD}, {"1e+-5", false, BAD}, {" 1", false, BAD}, {"-0", true, 0.0f},
};

TEST(NumberText, Cases)
{
	for (const NumberCase& c : gNumberCases) {
		SCOPED_TRACE(c.pText);
		EXPECT_EQ(IsNumberText(c.pText), c.bNumber);
		EXPECT_FLOAT_EQ(ParseNumberText(c.pText), c.fValue);
	}
}

TEST(NumberText, HugeExponentsSaturate)
{
	// The exponent itself is too large for a 32-bit int, so it has to be limited while it is read
	// and not wrap round.
	EXPECT_TRUE(std::isinf(ParseNumberText("1e99999999999999")));
	EXPECT_EQ(ParseNumberText("1e-99999999999999"), 0.0f);
	EXPECT_EQ(ParseNumberText("-5e40"), -HUGE_VALF);
	// Zero stays zero however far it is scaled; long digit strings keep their size.
	EXPECT_EQ(ParseNumberText("0e999"), 0.0f);
	EXPECT_EQ(ParseNumberText("-0.0e99999"), 0.0f);
	// The digits alone exceed the range of a double; the exponent must be counted in first: 10^400
	// * 10^-398 = 100.
	EXPECT_FLOAT_EQ(ParseNumberText(("1" + std::string(400, '0') + "e-398").c_str()), 100.0f);
}

// A name buffer with bytes behind it that must stay untouched.
struct Name {
	char s[NAME_SIZE + 4];
	explicit Name(const std::string& text)
	{
		std::memset(s, 'G', sizeof(s));
		// Zeros fill the name part and the four 'G' bytes stay behind it. A text of NAME_SIZE
		// bytes or more leaves no terminator, a case the functions must handle.
		std::memset(s, 0, NAME_SIZE);
		std::memcpy(s, text.data(), std::min<size_t>(text.size(), NAME_SIZE));
	}
	std::string Text() const { return std::string(s, NameLength(s)); }
	// Bytes left behind the end of the text would come back as text when the name grows again.
	bool ZeroBehindText() const
	{
		for (int i = NameLength(s); i < NAME_SIZE; ++i)
			if (s[i]) return false;
		return true;
	}
	bool GuardIntact() const { return std::string(s + NAME_SIZE, 4) == "GGGG"; }
};

TEST(NameBuffer, LengthAndFind)
{
	EXPECT_EQ(NameLength(Name("abc").s), 3);
	EXPECT_EQ(NameLength(Name(std::string(26, 'x')).s), 26);
	EXPECT_EQ(NameFind(Name("abcabc").s, "ca", 2), 2);
	// NAME_SIZE means not found. The last argument limits the compare, so "bcX" with 2 matches at
	// 1.
	EXPECT_EQ(NameFind(Name("abcabc").s, "cb", 2), NAME_SIZE);
	EXPECT_EQ(NameFind(Name("abcabc").s, "bcX", 2), 1);
	Name split("ab");
	std::memcpy(split.s + 3, "cd", 2);   // bytes behind the zero are not text
	EXPECT_EQ(NameFind(split.s, "cd", 2), NAME_SIZE);
	EXPECT_EQ(NameFind(Name("abc").s, "abcd", 4), NAME_SIZE);
}

TEST(NameBuffer, Insert)
{
	const struct {
		const char* pName;
		std::string before;
		const char* pBytes;
		int nPos, nCount;
		std::string after;
	} gCases[] = {
		{"23 chars, 5 at 3", std::string("abcdefghijklmnopqrstuvw"), "12345", 3, 5,
		 std::string("abc12345defghijklmnopqrstuvw").substr(0, 25)},
		{"past the end", "abc", "xy", 10, 2, "abcxy"},
		{"at the start", "abc", "xy", 0, 2, "xyabc"},
		{"inserted part cut", std::string(24, 'a'), "xyz", 24, 3, std::string(24, 'a') + "x"},
		{"full name", std::string(26, 'a'), "x", 0, 1, "x" + std::string(24, 'a')},
		{"negative position", "abc", "x", -4, 1, "xabc"},
		{"nothing", "abc", "x", 1, 0, "abc"},
	};
	for (const auto& c : gCases) {
		SCOPED_TRACE(c.pName);
		Name n(c.before);
		NameInsert(n.s, c.pBytes, c.nPos, c.nCount);
		EXPECT_EQ(n.Text(), c.after);
		EXPECT_TRUE(n.ZeroBehindText());
		EXPECT_TRUE(n.GuardIntact());
	}
}

TEST(NameBuffer, Delete)
{
	const struct {
		const char* pName;
		std::string before;
		int nPos, nCount;
		std::string after;
	} gCases[] = {
		{"middle", "abcdef", 1, 2, "adef"},
		{"past the text", "abcdef", 4, 100, "abcd"},
		{"position 26", "abcdef", 26, 1, "abcdef"},
		{"count 0", "abcdef", 0, 0, "abcdef"},
		{"full name", std::string(26, 'a'), 0, 1, std::string(25, 'a')},
		{"behind the text", "abc", 10, 3, "abc"},
	};
	for (const auto& c : gCases) {
		SCOPED_TRACE(c.pName);
		Name n(c.before);
		NameDelete(n.s, c.nPos, c.nCount);
		EXPECT_EQ(n.Text(), c.after);
		EXPECT_TRUE(n.GuardIntact());
	}
	Name dirty("abcdef");
	// Stale bytes behind the terminator. Moving the rest of the buffer left would carry them
	// along, so NameDelete has to clear them.
	std::memcpy(dirty.s + 7, "zz", 2);
	NameDelete(dirty.s, 0, 1);
	EXPECT_EQ(dirty.Text(), "bcdef");
	EXPECT_TRUE(dirty.ZeroBehindText());
}

TEST(FormatText, BoundedPrintf)
{
	char buf[8];
	EXPECT_EQ(FormatText(buf, sizeof(buf), "%d-%s", 12, "ab"), 5);
	EXPECT_STREQ(buf, "12-ab");
	// The result is the number of characters written, 3, not the 5 that the whole text needs,
	// which snprintf would return.
	EXPECT_EQ(FormatText(buf, 4, "%d-%s", 12, "ab"), 3);
	EXPECT_STREQ(buf, "12-");
	EXPECT_EQ(FormatText(buf, 0, "%d", 1), 0);
}

TEST(FontUnits, PointsAndHeights)
{
	EXPECT_EQ(GetDpiY(nullptr), 96);
	// Height is -(points * dpi / 72), rounded with halves away from zero: 10 * 96 / 72 = 13.3
	// gives -13, and 3 * 36 / 72 = 1.5 gives -2.
	const struct {
		int nPoints, nDpi, nHeight;
	} gCases[] = {{9, 96, -12}, {10, 96, -13}, {12, 120, -20}, {3, 36, -2}, {-9, 96, 12}};
	for (const auto& c : gCases) EXPECT_EQ(PointsToHeight(c.nPoints, c.nDpi), c.nHeight) << c.nPoints;
	EXPECT_EQ(HeightToPoints(-12, 96), 9);
	EXPECT_EQ(HeightToPoints(12, 96), -9);
	EXPECT_EQ(HeightToPoints(-13, 96), 10);
	// A resolution of 0 gives 0 in both directions instead of a division by zero.
	EXPECT_EQ(HeightToPoints(-12, 0), 0);
	EXPECT_EQ(PointsToHeight(12, 0), 0);
}

} // namespace
