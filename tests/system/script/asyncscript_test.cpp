/*
 * Drives the asynchronous script engine one kernel frame at a time and checks in which frame each
 * line runs. A test starts g_AsyncScript, requests a label in a text buffer, and steps with
 * Frames. The scripts use "@MARK", answered by a process set up in the fixture, which appends the
 * frame number and a word to the shared log. A request is taken up in the next frame and its first
 * line runs in the one after, so a script requested before frame 1 logs from frame 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "system/gos.h"
#include "system/process.h"
#include "system/script/asyncscript.h"
#include "system/script/scriptcore/scrword.h"
#include "system/util/curdir.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

int gnScriptFrame = 0;

// "@MARK word": logs the frame number and the word.
class CMarkCmd : public CSectionCmd {
public:
	// FindMark has already compared the word, so the line is accepted without another look.
	CSectionCmd* Match(CExecCmdPrm*) override { return this; }
	int Exec(CExecCmdPrm* pPrm) override
	{
		KernelTest::Log() += std::to_string(gnScriptFrame) + ":" + pPrm->CmdDat.szToken1 + " ";
		return 1;
	}
};
CMarkCmd gcMark;

CSectionCmd* FindMark(CmdDat* pCmd)
{
	// A null result leaves the word unanswered by this process, which is how "@NOSUCH" can end as
	// a syntax error further down.
	return ScrIsWord(pCmd->szToken0, "@MARK") ? &gcMark : nullptr;
}
const CProcessHooks gMarkHooks{&FindMark, nullptr, nullptr};

// A process that answers "@MARK"; frames are counted from 1 after it exists.
class AsyncScriptTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Start("P_MARK", &Idle, 3, &gMarkHooks);
		// One update passes before the counter is set to 0, so the process is in place when frame
		// 1 begins.
		GosUpdate();
		gnScriptFrame = 0;
	}
	static void Frames(int n)
	{
		for (int i = 0; i < n; ++i) {
			// The counter goes up before the update, so a mark logged during that update carries
			// the number of its own frame.
			++gnScriptFrame;
			GosUpdate();
		}
	}
	static std::string LabelNotFound(const char* pLabel)
	{
		// Reports hold the full path, so the expected text is built from the current directory.
		// The brackets contain the label here and the line number in SyntaxError.
		return SCR_FRAME_LINE + GetCurDir() + "/test.txt(" + pLabel + ") : 指定のラベルが見つかりません\n" +
			SCR_FRAME_LINE;
	}
	static std::string SyntaxError(int nLine)
	{
		return SCR_FRAME_LINE + GetCurDir() + "/test.txt(" + std::to_string(nLine) +
			") : スクリプトコマンドシンタックスエラー\n" + SCR_FRAME_LINE;
	}

	CDebugCapture debug;
	CAssertCapture asserts;
};

// Counts of 0 and 1 cause no delay: the next line still runs in frame 2. From 2 upwards the next
// line runs in frame 2 plus the count, so 5 leads to frame 7.
TEST_F(AsyncScriptTest, WaitHoldsTheNextLineForItsCount)
{
	const struct {
		int nCount;
		int nFrameAfter;
	} cases[] = {{0, 2}, {1, 2}, {2, 4}, {5, 7}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nCount);
		auto pBuff = MakeScript("*W\r\n@MARK before\r\n@WAIT " + std::to_string(c.nCount) +
			"\r\n@MARK after\r\n@END\r\n");
		Log().clear();
		gnScriptFrame = 0;
		g_AsyncScript.Start();
		ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*W", nullptr, 0));
		for (int nFrame = 1; nFrame <= 9; ++nFrame) {
			Frames(1);
			// The script counts as running from frame 1 and stops in the frame of its last mark,
			// because "@END" runs in that same frame.
			EXPECT_EQ(nFrame < c.nFrameAfter, g_AsyncScript.IsRunning() != 0) << nFrame;
		}
		EXPECT_EQ("2:before " + std::to_string(c.nFrameAfter) + ":after ", Log());
	}
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(AsyncScriptTest, RequestsOfOneFrameRunOneAfterAnother)
{
	auto pBuff = MakeScript("*A\r\n@MARK A\r\n@END\r\n*B\r\n@MARK B\r\n@END\r\n");
	g_AsyncScript.Start();
	// 77 is none of the values expected below, so the 0 seen before the first frame must have been
	// written by Request.
	uint8_t nStatusA = 77, nStatusB = 77;
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", &nStatusA, 0));
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*B", &nStatusB, 0));
	// The status goes from 0 while queued to 1 once started and 2 when finished. B starts in frame
	// 3, one frame after A has ended, so the engine is briefly not running between them.
	const struct {
		uint8_t nA, nB;
		int bRunning;
	} frames[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {2, 1, 1}, {2, 2, 0}};
	for (int nFrame = 0; nFrame < 5; ++nFrame) {
		if (nFrame > 0) Frames(1);
		EXPECT_EQ(frames[nFrame].nA, nStatusA) << nFrame;
		EXPECT_EQ(frames[nFrame].nB, nStatusB) << nFrame;
		EXPECT_EQ(frames[nFrame].bRunning, g_AsyncScript.IsRunning()) << nFrame;
	}
	EXPECT_EQ("2:A 4:B ", Log());
	// The names still describe the last script after it has finished.
	EXPECT_STREQ("test.txt", g_AsyncScript.GetFileName());
	EXPECT_STREQ("*B", g_AsyncScript.GetLabelName());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(AsyncScriptTest, BadRequestsAreRefusedSilently)
{
	// The text has a line "A" without a star, so the last case is refused for the form of the
	// label and not because nothing matches it.
	auto pBuff = MakeScript("*A\r\n@MARK A\r\n@END\r\nA\r\n");
	g_AsyncScript.Start();
	const struct {
		const ScrTextBuff* pBuff;
		const char* pLabel;
	} cases[] = {{nullptr, "*A"}, {pBuff.get(), nullptr}, {pBuff.get(), ""}, {pBuff.get(), "A"}};
	for (const auto& c : cases) {
		uint8_t nStatus = 77;
		EXPECT_EQ(0, g_AsyncScript.Request(c.pBuff, c.pLabel, &nStatus, 0));
		// A refused request of this kind leaves the caller's status byte alone, unlike one turned
		// away by a full queue.
		EXPECT_EQ(77, nStatus);
	}
	Frames(4);
	EXPECT_EQ("", Log());
	EXPECT_EQ("", debug.Text());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(AsyncScriptTest, FullQueueRefusesTheTenthAndKeepsTheNine)
{
	std::string text;
	for (int i = 1; i <= 10; ++i) text += "*L" + std::to_string(i) + "\r\n@MARK " + std::to_string(i) + "\r\n@END\r\n";
	auto pBuff = MakeScript(text);
	g_AsyncScript.Start();
	// No frame passes between the requests, so none leaves the queue before the tenth arrives.
	for (int i = 1; i <= 9; ++i) {
		const std::string label = "*L" + std::to_string(i);
		ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), label.c_str(), nullptr, 0));
	}
	EXPECT_EQ(0u, asserts.Count());
	uint8_t nStatus = 77;
	EXPECT_EQ(0, g_AsyncScript.Request(pBuff.get(), "*L10", &nStatus, 0));
	EXPECT_EQ(EXECSCR_ERROR, nStatus);
	EXPECT_EQ(std::vector<std::string>{"nTopExecScrQueue != nFreeExecScrQueue"}, asserts.Exprs());
	// At two frames a script the nine are done by frame 18. A tenth one would have logged in frame
	// 20, which is still within the run.
	Frames(20);
	EXPECT_EQ("2:1 4:2 6:3 8:4 10:5 12:6 14:7 16:8 18:9 ", Log());
}

TEST_F(AsyncScriptTest, ErrorsLeaveTheEngineDeadUntilStarted)
{
	const std::string failAtLine4 = "*A\r\n// note\r\n\r\n";
	const struct {
		std::string text;
		const char* pLabel;
		std::string report;
		std::string assertion;
		std::string log;
	} cases[] = {
		{"*A\r\n@MARK A\r\n@END\r\n", "*NOPE", LabelNotFound("*NOPE"), "0", ""},
		{failAtLine4 + "@NOSUCH 1\r\n@MARK after\r\n@END\r\n", "*A", SyntaxError(4), "0", ""},
		{failAtLine4 + "@SET WVAR00 NOWHERE\r\n@MARK after\r\n@END\r\n", "*A", SyntaxError(4), "0", ""},
		{failAtLine4 + "@MARK " + std::string(830, 'x') + "\r\n@END\r\n", "*A", SyntaxError(4), "0", ""},
		{"*A\r\n@MARK A\r\n", "*A", "", "!\"ｽｸﾘﾌﾟﾄﾖﾐｺﾐｴﾗｰ\"", "2:A "},
	};
	auto pGood = MakeScript("*G\r\n@MARK G\r\n@END\r\n");
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text.substr(0, 40));
		auto pBuff = MakeScript(c.text);
		Log().clear();
		debug.Clear();
		asserts.Clear();
		gnScriptFrame = 0;
		g_AsyncScript.Start();
		uint8_t nStatus = 77;
		// Even the request for a missing label is accepted, since the label is looked up only when
		// the script starts. The good script queued behind it would log by frame 4 if the engine
		// survived the error.
		ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), c.pLabel, &nStatus, 0));
		ASSERT_EQ(1, g_AsyncScript.Request(pGood.get(), "*G", nullptr, 0));
		Frames(6);
		EXPECT_TRUE(StartsWith(debug.Text(), c.report)) << debug.Text();
		EXPECT_EQ(c.report.empty(), debug.Text().find(SCR_FRAME_LINE) == std::string::npos);
		EXPECT_EQ(std::vector<std::string>{c.assertion}, asserts.Exprs());
		EXPECT_EQ(EXECSCR_ERROR, nStatus);
		EXPECT_EQ(0, g_AsyncScript.IsRunning());
		EXPECT_EQ(c.log, Log());

		// Start brings the engine back. Six frames have passed, so the new request starts in frame
		// 7 and logs in frame 8.
		g_AsyncScript.Start();
		ASSERT_EQ(1, g_AsyncScript.Request(pGood.get(), "*G", nullptr, 0));
		Frames(2);
		EXPECT_EQ(c.log + "8:G ", Log());
	}
}

TEST_F(AsyncScriptTest, StartAgainResetsTheLiveTaskWithoutASecondOne)
{
	auto pBuff = MakeScript("*W\r\n@MARK before\r\n@WAIT 5\r\n@MARK after\r\n@END\r\n*A\r\n@MARK A\r\n@END\r\n");
	CTaskPool& cPool = GosGetGlobal()->cTaskPool;
	const int32_t nLive = cPool.GetLiveCount();
	g_AsyncScript.Start();
	g_AsyncScript.Start();
	EXPECT_EQ(nLive + 1, cPool.GetLiveCount());
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*W", nullptr, 0));
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", nullptr, 0));
	// By now "*W" has logged once and waits until frame 7, with "*A" still queued behind it.
	Frames(3);
	ASSERT_EQ(1, g_AsyncScript.IsRunning());

	g_AsyncScript.Start();
	EXPECT_EQ(0, g_AsyncScript.IsRunning());
	EXPECT_EQ(nLive + 1, cPool.GetLiveCount());
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", nullptr, 0));
	// Running on to frame 11 passes the point where the old wait would have ended. The log shows
	// no "after" and just one A, so Start dropped both the waiting script and the queued one.
	Frames(8);
	EXPECT_EQ("2:before 5:A ", Log());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(AsyncScriptTest, StartsAgainInAnotherProcessAfterItsOwnDied)
{
	auto pBuff = MakeScript("*A\r\n@MARK A\r\n@END\r\n");
	Start("P_FIRST", &Idle);
	GosUpdate();
	CProcess* pFirst = Find("P_FIRST");
	// Pushing the process as context puts the engine's task into that process's pool, so the task
	// dies with the process.
	GOS.PushContext(pFirst);
	g_AsyncScript.Start();
	GOS.PopContext();
	EXPECT_EQ(2, pFirst->cTaskPool.GetLiveCount());
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", nullptr, 0));
	// P_FIRST was started without hooks, so "@MARK" is still answered by the fixture's process.
	Frames(2);
	EXPECT_EQ("2:A ", Log());

	// The process is gone only after the following update, which is why Find comes after it.
	KillProcess("P_FIRST", 0);
	GosUpdate();
	ASSERT_EQ(nullptr, Find("P_FIRST"));
	Start("P_SECOND", &Idle);
	GosUpdate();
	CProcess* pSecond = Find("P_SECOND");
	ASSERT_NE(nullptr, pSecond);
	// The new process takes the dead one's place in the pool.
	EXPECT_EQ(pFirst, pSecond);
	// The new process has the same address as the dead one, so comparing process pointers cannot
	// tell whether the engine's task is still alive. Start has to create a new task here, and the
	// count of 2 confirms it.
	GOS.PushContext(pSecond);
	g_AsyncScript.Start();
	GOS.PopContext();
	EXPECT_EQ(2, pSecond->cTaskPool.GetLiveCount());
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", nullptr, 0));
	Log().clear();
	gnScriptFrame = 0;
	Frames(3);
	EXPECT_EQ("2:A ", Log());
	EXPECT_EQ(0, GOS.GetContextDepth());
	EXPECT_EQ(0u, asserts.Count());
}

}  // namespace
