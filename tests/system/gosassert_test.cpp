/*
 * Checks the value GOS_VERIFY yields, how often it evaluates its expression, and that its failures
 * report as GOS_ASSERT's do. The fixture hooks reports into a vector while a debug capture
 * collects the printed text, so a test can compare both records of one failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/gosassert.h"
#include "tests/fixtures/debugcapture.h"

namespace {

struct Report {
	std::string expr;
	std::string file;
	int nLine;
};

class GosAssertTest : public ::testing::Test {
protected:
	// Hook is static, so the fixture passes itself as the user pointer that Hook casts back; the
	// destructor unhooks before that pointer goes stale.
	GosAssertTest() { GosSetAssertHook(&GosAssertTest::Hook, this); }
	~GosAssertTest() override { GosSetAssertHook(nullptr, nullptr); }

	static void Hook(const char* pExpr, const char* pFile, int nLine, void* pUser)
	{
		static_cast<GosAssertTest*>(pUser)->reports.push_back({pExpr, pFile, nLine});
	}

	CDebugCapture debug;
	std::vector<Report> reports;
};

TEST_F(GosAssertTest, VerifyYieldsTheTruthAndEvaluatesOnce)
{
	int nCalls = 0;
	const auto count = [&nCalls](int n) {
		++nCalls;
		return n;
	};
	EXPECT_TRUE(GOS_VERIFY(count(2) == 2));
	EXPECT_FALSE(GOS_VERIFY(count(2) == 3));
	const int* pNone = nullptr;
	EXPECT_FALSE(GOS_VERIFY(pNone));
	EXPECT_TRUE(GOS_VERIFY(&nCalls));
	// Just the two count expressions add to nCalls, so evaluating either twice would give 3 or
	// more.
	EXPECT_EQ(nCalls, 2);
	ASSERT_EQ(reports.size(), 2u);
	EXPECT_EQ(reports[0].expr, "count(2) == 3");
	EXPECT_EQ(reports[1].expr, "pNone");
}

TEST_F(GosAssertTest, VerifyReportsAsAssertDoes)
{
	const int n = 4;
	// __LINE__ + 1 names the line right below, so nothing may come between the two.
	const int nAssertLine = __LINE__ + 1;
	GOS_ASSERT(n<3);
	const int nVerifyLine = __LINE__ + 1;
	const bool bHeld = GOS_VERIFY(n<3);
	EXPECT_FALSE(bHeld);
	ASSERT_EQ(reports.size(), 2u);
	for (const Report& r : reports) {
		EXPECT_EQ(r.expr, "n<3");
		EXPECT_EQ(r.file, __FILE__);
	}
	EXPECT_EQ(reports[0].nLine, nAssertLine);
	EXPECT_EQ(reports[1].nLine, nVerifyLine);
	const std::string where = std::string(__FILE__) + "(";
	EXPECT_EQ(debug.Text(), where + std::to_string(nAssertLine) + ") : assertion failed: n<3\n" + where +
			std::to_string(nVerifyLine) + ") : assertion failed: n<3\n");
}

}  // namespace
