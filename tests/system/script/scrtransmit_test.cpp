#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "system/gos.h"
#include "system/process.h"
#include "system/script/asyncscript.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/script/scriptcore/scrword.h"
#include "system/script/scrtransmit.h"
#include "system/script/syncscript.h"
#include "system/util/curdir.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

void LogContext(const char* pWhat)
{
	KernelTest::Log() += std::string(pWhat) + ":" + GOS.GetContext()->GetName() + " ";
}

// A handler that logs the process current in Exec and Wait; it may create a
// task or read the operand named by token 1 and add one to it.
class CProbeCmd : public CSectionCmd {
public:
	explicit CProbeCmd(const char* pWord, const char* pTag) : pWord(pWord), pTag_(pTag) {}
	CSectionCmd* Match(CExecCmdPrm*) override { return this; }
	int Exec(CExecCmdPrm* pPrm) override
	{
		LogContext(pTag_);
		nUser = pPrm->nUser;
		if (bMakeTask) pMade = CreateTask(&Idle, 3);
		if (bReadOperand) {
			CSectionVar* pVar = pPrm->pScrFlag->FindInChain(pPrm->CmdDat.szToken1);
			if (!pVar) return 0;
			pVar->Set(pVar->Get() + 1);
		}
		return 1;
	}
	int Wait() override
	{
		LogContext("W");
		++nWaits;
		return nWaitAnswer;
	}

	const char* pWord;
	bool bMakeTask = false;
	bool bReadOperand = false;
	int nWaitAnswer = 0;
	int nWaits = 0;
	int32_t nUser = -1;
	TCB* pMade = nullptr;

private:
	const char* pTag_;
};

CProbeCmd gcMake("@MAKE", "E");
CProbeCmd gcWhoOne("@WHO", "ONE");
CProbeCmd gcWhoTwo("@WHO", "TWO");
CProbeCmd gcRead("@READ", "E");
CProbeCmd gcHold("@HOLD", "E");

template <CProbeCmd* P>
CSectionCmd* FindProbe(CmdDat* pCmd)
{
	return ScrIsWord(pCmd->szToken0, P->pWord) ? P : nullptr;
}

// "BVAR": one byte of the process that answers it.
class CByteVar : public CSectionVar {
public:
	CSectionVar* Find(const char*) override { return this; }
	uint8_t Get() override { return nValue; }
	void Set(uint8_t n) override { nValue = n; }
	uint8_t nValue = 0;
};
CByteVar gcBvar;

CSectionVar* FindBvar(const char* pName)
{
	if (!ScrIsWord(pName, "BVAR")) return nullptr;
	LogContext("F");
	return &gcBvar;
}

const CProcessHooks gMakeHooks{&FindProbe<&gcMake>, nullptr, nullptr};
const CProcessHooks gOneHooks{&FindProbe<&gcWhoOne>, nullptr, nullptr};
const CProcessHooks gTwoHooks{&FindProbe<&gcWhoTwo>, nullptr, nullptr};
const CProcessHooks gReadHooks{&FindProbe<&gcRead>, nullptr, nullptr};
const CProcessHooks gHoldHooks{&FindProbe<&gcHold>, nullptr, nullptr};
const CProcessHooks gBvarHooks{nullptr, &FindBvar, nullptr};

// The processes above, created in this order, and the probes reset.
class ScrTransmitTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		for (CProbeCmd* p : {&gcMake, &gcWhoOne, &gcWhoTwo, &gcRead, &gcHold}) {
			p->bMakeTask = p->bReadOperand = false;
			p->nWaitAnswer = p->nWaits = 0;
			p->nUser = -1;
			p->pMade = nullptr;
		}
		gcMake.bMakeTask = true;
		gcRead.bReadOperand = true;
		gcHold.nWaitAnswer = 1;
		gcBvar.nValue = 5;
		ScrSetWvar(6, 0);
		Start("P_MAKER", &Idle, 3, &gMakeHooks);
		Start("P_ONE", &Idle, 3, &gOneHooks);
		Start("P_TWO", &Idle, 3, &gTwoHooks);
		Start("P_A", &Idle, 3, &gReadHooks);
		Start("P_B", &Idle, 3, &gBvarHooks);
		Start("P_HOLD", &Idle, 3, &gHoldHooks);
		GosUpdate();
	}
	// Runs a label on an asynchronous engine started in GLOBAL.
	void RunAsync(CAsyncScript* pEngine, const std::string& text, int nFrames)
	{
		pBuff = MakeScript(text);
		pEngine->Start();
		ASSERT_EQ(1, pEngine->Request(pBuff.get(), "*A", nullptr, 0));
		for (int i = 0; i < nFrames; ++i) GosUpdate();
	}

	std::unique_ptr<ScrTextBuff> pBuff;
	CDebugCapture debug;
	CAssertCapture asserts;
};

TEST_F(ScrTransmitTest, HandlerCreatesItsTaskInItsOwnProcess)
{
	auto pText = MakeScript("*A\r\n@MAKE\r\n@END\r\n");
	EXPECT_EQ(1, g_SyncScript.Run(pText.get(), "*A", 42));
	ASSERT_NE(nullptr, gcMake.pMade);
	EXPECT_EQ(&Find("P_MAKER")->cTaskPool, gcMake.pMade->pPool);
	EXPECT_EQ(42, gcMake.nUser);
	EXPECT_EQ("E:P_MAKER W:P_MAKER ", Log());
	EXPECT_EQ(GosGetGlobal(), GOS.GetContext());
	EXPECT_EQ(0, GOS.GetContextDepth());
}

TEST_F(ScrTransmitTest, FirstProcessInTreeOrderAnswers)
{
	auto pText = MakeScript("*A\r\n@WHO\r\n@END\r\n");
	EXPECT_EQ(1, g_SyncScript.Run(pText.get(), "*A", 0));
	EXPECT_EQ("ONE:P_ONE W:P_ONE ", Log());
}

TEST_F(ScrTransmitTest, WaitRunsInTheOwnerAfterAnOperandOfAnotherProcess)
{
	RunAsync(&g_AsyncScript, "*A\r\n@READ BVAR\r\n@END\r\n", 2);
	EXPECT_EQ("E:P_A F:P_B W:P_A ", Log());
	EXPECT_EQ(6, gcBvar.nValue);
	EXPECT_EQ(GosGetGlobal(), GOS.GetContext());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(ScrTransmitTest, ProcessOperandsNeedTheOperandFace)
{
	const std::string text = "*A\r\n@SET WVAR06 BVAR\r\n@END\r\n";
	RunAsync(&g_AsyncScript, text, 2);
	EXPECT_EQ(5, ScrGetWvar(6));
	EXPECT_EQ("", debug.Text());

	// The scene script's engine: the bridge as a command only.
	ScrSetWvar(6, 0);
	auto pScene = std::make_unique<CAsyncScript>();
	CScrTransmit cSceneTransmit;
	pScene->Init();
	pScene->AddCommand(&cSceneTransmit);
	RunAsync(pScene.get(), text, 2);
	EXPECT_EQ(0, ScrGetWvar(6));
	const std::string report =
		SCR_FRAME_LINE + GetCurDir() + "/test.txt(2) : スクリプトコマンドシンタックスエラー\n" + SCR_FRAME_LINE;
	EXPECT_TRUE(StartsWith(debug.Text(), report)) << debug.Text();
	EXPECT_EQ(std::vector<std::string>{"0"}, asserts.Exprs());
}

TEST_F(ScrTransmitTest, WaitOfADeadOwnerEnds)
{
	RunAsync(&g_AsyncScript, "*A\r\n@HOLD\r\n@SET WVAR06 1\r\n@END\r\n", 3);
	EXPECT_EQ(2, gcHold.nWaits);
	KillProcess("P_HOLD", 0);
	GosUpdate();
	EXPECT_EQ(nullptr, Find("P_HOLD"));
	EXPECT_EQ(2, gcHold.nWaits);
	EXPECT_EQ(0, ScrGetWvar(6));
	GosUpdate();
	EXPECT_EQ(1, ScrGetWvar(6));
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(ScrTransmitTest, CallsWithoutAnAnswerAreAsserted)
{
	CScrTransmit cBridge;
	CExecCmdPrm cPrm = {};
	std::strcpy(cPrm.CmdDat.szToken0, "@NOBODY");
	EXPECT_EQ(0, cBridge.IsMatch(&cPrm));
	EXPECT_EQ(0, cBridge.Execute(&cPrm));
	EXPECT_EQ(0, cBridge.IsWait());
	EXPECT_EQ(nullptr, cBridge.Find("NOBODY"));
	EXPECT_EQ(0, cBridge.Get());
	cBridge.Set(1);
	const std::vector<std::string> expected = {"pInnerCmd_", "pInnerCmd_", "pInnerFlag_", "pInnerFlag_"};
	EXPECT_EQ(expected, asserts.Exprs());
	EXPECT_EQ(&gcBvar, cBridge.Find("BVAR"));
	EXPECT_EQ(5, cBridge.Get());
}

}  // namespace
