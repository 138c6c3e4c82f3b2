#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/script/scriptcore/scrparse.h"
#include "tests/fixtures/assertcapture.h"

namespace {

constexpr int32_t UNTOUCHED = -1;

TEST(ScriptParse, DirectionWords)
{
	struct Case {
		void (*pParse)(int32_t*, const char*);
		const char* pWord;
		int32_t nValue;
	} cases[] = {
		{ScrParseVec, "VEC_D", 0},    {ScrParseVec, "VEC_U", 1},    {ScrParseVec, "VEC_L", 2},
		{ScrParseVec, "VEC_R", 3},    {ScrParseVec, "VEC_X", UNTOUCHED},
		{ScrParseVec, "VEC_DX", UNTOUCHED}, {ScrParseVec, "vec_d", UNTOUCHED}, {ScrParseVec, "IVAL_R", UNTOUCHED},
		{ScrParseIval, "IVAL_R", 0},  {ScrParseIval, "IVAL_RD", 1}, {ScrParseIval, "IVAL_D", 2},
		{ScrParseIval, "IVAL_LD", 3}, {ScrParseIval, "IVAL_L", 4},  {ScrParseIval, "IVAL_LU", 5},
		{ScrParseIval, "IVAL_U", 6},  {ScrParseIval, "IVAL_RU", 7}, {ScrParseIval, "IVAL_", UNTOUCHED},
		{ScrParseIval, "VEC_D", UNTOUCHED}, {ScrParseIval, "", UNTOUCHED},
	};
	for (const Case& c : cases) {
		int32_t n = UNTOUCHED;
		c.pParse(&n, c.pWord);
		EXPECT_EQ(n, c.nValue) << c.pWord;
	}
}

TEST(ScriptParse, RotationWords)
{
	struct Case {
		const char* pWord;
		float fValue;
	} cases[] = {{"ROT90", 1.5707964f}, {"ROT180", 3.1415927f}, {"ROT270", 4.712389f}, {"ROT45", 9.0f}};
	for (const Case& c : cases) {
		float f = 9.0f;
		ScrParseRot(&f, c.pWord);
		EXPECT_EQ(f, c.fValue) << c.pWord;
	}
}

TEST(ScriptParse, OptionalName)
{
	const char* pLabel = "*EV01";
	EXPECT_EQ(ScrParseNull("NULL"), nullptr);
	EXPECT_EQ(ScrParseNull(pLabel), pLabel);
	const char* pLonger = "NULLX";
	EXPECT_EQ(ScrParseNull(pLonger), pLonger);
}

TEST(ScriptParse, BitLists)
{
	struct Case {
		int32_t nBefore;
		const char* pWord;
		int32_t nAfter;
	} cases[] = {
		{0x10, "BIT(0,3)", 0x19},        {0, "BIT()", 0x1},          {0, "BIT(31)", INT32_MIN},
		{0, "BIT(1,1,2)", 0x6},          {0, "BIT(+4,-0)", 0x11},    {0, "BIT(32,-1,99)", 0},
		{0x7, "OFF", 0x7},               {0, "bit(1)", 0},           {0, "BIT", 0},
	};
	for (const Case& c : cases) {
		int32_t n = c.nBefore;
		ScrParseBit(&n, c.pWord);
		EXPECT_EQ(n, c.nAfter) << c.pWord;
	}
}

TEST(ScriptParse, BitListWithoutCloseEndsTheProgram)
{
	int32_t n = 0;
	EXPECT_EXIT(ScrParseBit(&n, "BIT(1,2"), ::testing::ExitedWithCode(1), "BIT\\(1,2");
}

TEST(ScriptParse, IntegerLists)
{
	struct Case {
		const char* pWord;
		int nExpect;
		std::vector<int32_t> values;
	} cases[] = {
		{"(1,2,3,4,5)", 1, {1, 2, 3, 4, 5}},
		{"(-1,+2,0,x,160)", 1, {-1, 2, 0, 0, 160}},
		{"(1,2,3,4)", 0, {1, 2, 3, 4, 9}},
		{"(1,2,3,4,5,6)", 0, {1, 2, 3, 4, 5}},
		{"(1,2,3,4,5", 0, {1, 2, 3, 4, 9}},
		{"()", 0, {0, 9, 9, 9, 9}},
	};
	for (const Case& c : cases) {
		CAssertCapture asserts;
		int32_t a[6] = {9, 9, 9, 9, 9, 9};
		EXPECT_EQ(ScrParseIntList(a, 5, c.pWord), c.nExpect) << c.pWord;
		EXPECT_EQ(std::vector<int32_t>(a, a + 5), c.values) << c.pWord;
		EXPECT_EQ(a[5], 9) << c.pWord;
		EXPECT_EQ(asserts.Has("0"), c.nExpect == 0) << c.pWord;
	}
}

TEST(ScriptParse, IntegerListNeverWritesPastItsCount)
{
	CAssertCapture asserts;
	int32_t a[2] = {7, 7};
	EXPECT_EQ(ScrParseIntList(a, 0, "(1,2)"), 0);
	EXPECT_EQ(ScrParseIntList(a, 0, "(1)"), 0);
	EXPECT_EQ(a[0], 7);
	EXPECT_EQ(ScrParseIntList(a, 1, "(1,2,3)"), 0);
	EXPECT_EQ(a[0], 1);
	EXPECT_EQ(a[1], 7);
}

TEST(ScriptParse, IntegerListWithoutOpenEndsTheProgram)
{
	int32_t a[5];
	EXPECT_EXIT(ScrParseIntList(a, 5, "1,2,3,4,5)"), ::testing::ExitedWithCode(1), "1,2,3,4,5\\)");
}

}  // namespace
