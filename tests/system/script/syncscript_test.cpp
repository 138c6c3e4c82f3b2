/*
 * Runs short scripts through the global g_SyncScript and checks its return value, the script
 * variables, the debug text and the captured assertions. Run builds the text buffer and starts at
 * a label; a script that reaches @END gives 1, while a refused label, a failed line or a text
 * without @END gives 0. The variables do not belong to the fixture, so SetUp zeroes them before
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/script/scriptcore/basicvar.h"
#include "system/script/syncscript.h"
#include "system/util/curdir.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

class SyncScriptTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		for (int i = 0; i < WVAR_NUM; ++i) ScrSetWvar(i, 0);
	}
	int Run(const std::string& text, const char* pLabel)
	{
		pBuff = MakeScript(text);
		return g_SyncScript.Run(pBuff.get(), pLabel, 0);
	}

	// Kept in the fixture so that the text still exists when a test asks g_SyncScript for its
	// names after Run.
	std::unique_ptr<ScrTextBuff> pBuff;
	CDebugCapture debug;
	CAssertCapture asserts;
};

TEST_F(SyncScriptTest, RunsOverLabelsToTheEnd)
{
	EXPECT_EQ(1, Run("*A\r\n@SET WVAR01 1\r\n*B\r\n@SET WVAR02 2\r\n@END\r\n@SET WVAR03 3\r\n@END\r\n", "*A"));
	EXPECT_EQ(1, ScrGetWvar(1));
	EXPECT_EQ(2, ScrGetWvar(2));
	EXPECT_EQ(0, ScrGetWvar(3));
	EXPECT_STREQ("test.txt", g_SyncScript.GetFileName());
	EXPECT_STREQ("*A", g_SyncScript.GetLabelName());
	EXPECT_EQ("", debug.Text());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(SyncScriptTest, RefusedLabelsAndTheEndOfTheTextGiveZeroSilently)
{
	// The text does hold a line A, so the last case shows that matching a line is not enough to
	// make a label.
	auto pText = MakeScript("*A\r\n@SET WVAR01 1\r\nA\r\n");
	const struct {
		const ScrTextBuff* pBuff;
		const char* pLabel;
	} cases[] = {{nullptr, "*A"}, {pText.get(), nullptr}, {pText.get(), ""}, {pText.get(), "A"}};
	for (const auto& c : cases) EXPECT_EQ(0, g_SyncScript.Run(c.pBuff, c.pLabel, 0));
	EXPECT_EQ(0, ScrGetWvar(1));

	// The label is good here, so the line after it takes effect; 0 comes from running out of text.
	EXPECT_EQ(0, Run("*A\r\n@SET WVAR01 1\r\n", "*A"));
	EXPECT_EQ(1, ScrGetWvar(1));
	EXPECT_EQ("", debug.Text());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(SyncScriptTest, MissingLabelIsReportedWithTwoAssertions)
{
	EXPECT_EQ(0, Run("*A\r\n@END\r\n", "*NOPE"));
	const std::string report =
		SCR_FRAME_LINE + GetCurDir() + "/test.txt(*NOPE) : 指定のラベルが見つかりません\n" + SCR_FRAME_LINE;
	EXPECT_TRUE(StartsWith(debug.Text(), report)) << debug.Text();
	const std::vector<std::string> expected = {
		"!\"ア）スクリプトが実行中の可能性があります。非同期タイプで実行中では？\"",
		"!\"イ）ラベルが見つから無かった。指定したラベルはありますか？\"",
	};
	EXPECT_EQ(expected, asserts.Exprs());
}

TEST_F(SyncScriptTest, FailedLineIsReportedWithoutAssertion)
{
	EXPECT_EQ(0, Run("*A\r\n@SET WVAR01 1\r\n# note\r\n@SET WVAR01 NOWHERE\r\n@SET WVAR02 1\r\n@END\r\n", "*A"));
	EXPECT_EQ(1, ScrGetWvar(1));
	EXPECT_EQ(0, ScrGetWvar(2));
	const std::string report =
		SCR_FRAME_LINE + GetCurDir() + "/test.txt(4) : スクリプトコマンドシンタックスエラー\n" + SCR_FRAME_LINE;
	EXPECT_EQ(report, debug.Text());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(SyncScriptTest, WaitIsAssertedAndPassedOver)
{
	EXPECT_EQ(1, Run("*W\r\n@WAIT 5\r\n@SET WVAR01 1\r\n@WAIT 1\r\n@END\r\n", "*W"));
	EXPECT_EQ(1, ScrGetWvar(1));
	EXPECT_EQ(std::vector<std::string>{"!cExecCmdPrm_.CmdDat.pCommand->IsWait()"}, asserts.Exprs());
}

}  // namespace
