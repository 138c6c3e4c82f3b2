#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/gos.h"
#include "system/process.h"
#include "system/script/asyncscript.h"
#include "system/script/scriptcore/scrword.h"
#include "system/script/syncscript.h"
#include "system/util/curdir.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

// "@TICK": counts its lines and waits one frame after every nWaitEvery-th. Past
// a cap far above any run's lines it ends the script, so a loop that nothing
// stops shows up as a failure instead of a hang.
class CTickCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm*) override { return this; }
	int Exec(CExecCmdPrm* pPrm) override
	{
		++nCount;
		bWaitNow_ = nWaitEvery > 0 && nCount % nWaitEvery == 0;
		if (nCount >= 10 * SCR_RUN_LINE_MAX) pPrm->bEnd = 1;
		return 1;
	}
	int Wait() override
	{
		const bool bWait = bWaitNow_;
		bWaitNow_ = false;
		return bWait;
	}

	int nCount = 0;
	int nWaitEvery = 0;

private:
	bool bWaitNow_ = false;
};
CTickCmd gcTick;

CSectionCmd* FindTick(CmdDat* pCmd)
{
	return ScrIsWord(pCmd->szToken0, "@TICK") ? &gcTick : nullptr;
}
const CProcessHooks gTickHooks{&FindTick, nullptr, nullptr};

std::string Framed(const std::string& text)
{
	return SCR_FRAME_LINE + GetCurDir() + "/test.txt" + text + SCR_FRAME_LINE;
}

// Scripts that never wait, each with the report that ends it and the @TICK lines it ran.
struct Runaway {
	const char* pName;
	std::string text;
	std::string report;
	int nTicks;
	std::vector<std::string> asserts;
};

std::vector<Runaway> Runaways()
{
	const std::string runaway =
		"(2) : 待たずに " + std::to_string(SCR_RUN_LINE_MAX) + " 行を実行しました。終わらないループではありませんか？\n";
	return {
		{"goto", "*A\r\n@TICK\r\n@GOTO *A\r\n", Framed(runaway), SCR_RUN_LINE_MAX / 2, {}},
		{"gosub and return", "*A\r\n@TICK\r\n@GOSUB *S\r\n@GOTO *A\r\n*S\r\n@RETURN\r\n", Framed(runaway),
			SCR_RUN_LINE_MAX / 4, {}},
		{"gosub into itself", "*A\r\n@TICK\r\n@GOSUB *A\r\n", Framed("(3) : スクリプトコマンドシンタックスエラー\n"), 9,
			{"StackLineNoTop<STACK_LINENO_SIZE"}},
	};
}

// A process that answers "@TICK".
class ScriptRunawayTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Start("P_TICK", &Idle, 3, &gTickHooks);
		GosUpdate();
		gcTick = CTickCmd();
	}

	CDebugCapture debug;
	CAssertCapture asserts;
};

TEST_F(ScriptRunawayTest, SynchronousRunEndsAsAnError)
{
	auto pGood = MakeScript("*G\r\n@TICK\r\n@END\r\n");
	for (const Runaway& c : Runaways()) {
		SCOPED_TRACE(c.pName);
		gcTick = CTickCmd();
		debug.Clear();
		asserts.Clear();
		auto pBuff = MakeScript(c.text);
		EXPECT_EQ(0, g_SyncScript.Run(pBuff.get(), "*A", 0));
		EXPECT_NE(std::string::npos, debug.Text().find(c.report)) << debug.Text();
		EXPECT_EQ(c.nTicks, gcTick.nCount);
		EXPECT_EQ(c.asserts, asserts.Exprs());
		// The next run is a run of its own.
		EXPECT_EQ(1, g_SyncScript.Run(pGood.get(), "*G", 0));
		EXPECT_EQ(c.nTicks + 1, gcTick.nCount);
	}
}

TEST_F(ScriptRunawayTest, AsynchronousStepEndsTheScriptAsAnError)
{
	for (Runaway c : Runaways()) {
		SCOPED_TRACE(c.pName);
		gcTick = CTickCmd();
		debug.Clear();
		asserts.Clear();
		auto pBuff = MakeScript(c.text);
		g_AsyncScript.Start();
		uint8_t nStatus = 77;
		ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", &nStatus, 0));
		GosUpdate();  // takes the request
		EXPECT_EQ(EXECSCR_TAKEN, nStatus);
		GosUpdate();  // runs until the script fails
		EXPECT_NE(std::string::npos, debug.Text().find(c.report)) << debug.Text();
		EXPECT_EQ(c.nTicks, gcTick.nCount);
		c.asserts.push_back("0");
		EXPECT_EQ(c.asserts, asserts.Exprs());
		EXPECT_EQ(EXECSCR_ERROR, nStatus);
		EXPECT_EQ(0, g_AsyncScript.IsRunning());
		GosUpdate();
		EXPECT_EQ(c.nTicks, gcTick.nCount);
	}
}

// A script that runs for the whole game waits now and then; each frame step counts its own lines.
TEST_F(ScriptRunawayTest, EachFrameStepHasItsOwnLines)
{
	gcTick.nWaitEvery = SCR_RUN_LINE_MAX * 3 / 10;  // two lines a tick: 60% of the lines, then a wait
	auto pBuff = MakeScript("*A\r\n@TICK\r\n@GOTO *A\r\n");
	g_AsyncScript.Start();
	ASSERT_EQ(1, g_AsyncScript.Request(pBuff.get(), "*A", nullptr, 0));
	const int nSteps[] = {0, 1, 1, 2, 2, 3};
	for (int nFrame = 1; nFrame <= 6; ++nFrame) {
		GosUpdate();
		EXPECT_EQ(nSteps[nFrame - 1] * gcTick.nWaitEvery, gcTick.nCount) << nFrame;
	}
	EXPECT_EQ(1, g_AsyncScript.IsRunning());
	EXPECT_EQ("", debug.Text());
	EXPECT_EQ(0u, asserts.Count());
}

}  // namespace
