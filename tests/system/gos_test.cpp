/*
 * Runs the kernel frame by frame and checks which tasks run, in which order, and what is drawn.
 * Tasks and a draw visitor append short entries marked with the frame number to text logs, so one
 * string comparison covers order and frame. A process started outside an update can be found after
 * the next GosUpdate, which is why tests update once before they look it up, place children under
 * it between PushContext and PopContext, and clear the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "platform/devicecontext.h"
#include "system/font/vxfont.h"
#include "system/gos.h"
#include "system/memory/gosalloc.h"
#include "system/process.h"
#include "system/random.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

using GosTest = KernelTest;

int gnFrame = 0;

// Logs "<frame>:<process>@<level> ".
void LogRun(TCB*)
{
	KernelTest::Log() += std::to_string(gnFrame) + ":" + GOS.GetContext()->name + "@" + std::to_string(GosGetLevel()) + " ";
}

// Draws log the screen sprite's x, which each test uses as a name.
class CDrawLog : public CIgnoreVisitor {
public:
	void DrawSprite(CSpritePrm* pPrm) override { log += std::to_string(gnFrame) + ":" + std::to_string(pPrm->x) + " "; }
	std::string log;
};

CScreenSprite* AddSprite(CProcess* pProcess, int nId, int nLayer)
{
	CScreenSprite* pSpr = pProcess->cSpriteMgr.Create<CScreenSprite>();
	pSpr->cPrm.x = (int16_t)nId;
	pProcess->cSpriteMgr.Register(pSpr, nLayer);
	return pSpr;
}

void RequestOnFirstRun(TCB* pTcb)
{
	KernelTest::Start("NEW", &LogRun, 5);
	GOS.GetContext()->cTaskPool.ChangeTask(pTcb, &Idle);
}

void AddSpriteOnFirstRun(TCB* pTcb)
{
	LogRun(pTcb);
	AddSprite(GOS.GetContext(), 7, 3);
	// Leaves this task after one run, or every frame would add another sprite.
	GOS.GetContext()->cTaskPool.ChangeTask(pTcb, &LogRun);
}

TEST_F(GosTest, RequestedProcessFirstRunsAndDrawsInTheNextFrame)
{
	CDrawLog visitor;
	GosSetDrawVisitor(&visitor);
	Start("REQ", &RequestOnFirstRun, 2);
	for (gnFrame = 1; gnFrame <= 3; ++gnFrame) {
		GosUpdate();
		GosDraw();
	}
	// REQ runs in frame 1 and requests NEW; NEW's first task runs in frame 2.
	EXPECT_EQ(Log(), "2:NEW@5 3:NEW@5 ");

	Log().clear();
	// Started outside an update, this process runs and draws in the very next frame, 4, while NEW,
	// requested by a running task, had to wait for the frame after.
	StartProcess("DRAWN", 64000, 8, 64, 4, 160, nullptr, &AddSpriteOnFirstRun, 4, nullptr, 0);
	for (gnFrame = 4; gnFrame <= 5; ++gnFrame) {
		GosUpdate();
		GosDraw();
	}
	EXPECT_EQ(Log(), "4:DRAWN@4 4:NEW@5 5:DRAWN@4 5:NEW@5 ");
	EXPECT_EQ(visitor.log, "4:7 5:7 ");
}

TEST_F(GosTest, LevelsRunInOrderAcrossTheTree)
{
	Start("A", &LogRun, 1);
	Start("B", &LogRun, 6);
	GosUpdate();
	Find("A")->cTaskPool.CreateTask(nullptr, &LogRun, 6);
	GOS.PushContext(Find("A"));
	Start("A1", &LogRun, 1);
	GOS.PopContext();
	gnFrame = 1;
	Log().clear();
	GosUpdate();
	Log().clear();
	GosUpdate();
	// A level goes through the whole tree before the next begins: A and its child A1 at level 1,
	// then A and B at level 6.
	EXPECT_EQ(Log(), "1:A@1 1:A1@1 1:A@6 1:B@6 ");
}

TEST_F(GosTest, PausedParentSkipsChildrenButTheyAreStillDrawn)
{
	CDrawLog visitor;
	GosSetDrawVisitor(&visitor);
	Start("P_AREA", &LogRun, 4);
	GosUpdate();
	GOS.PushContext(Find("P_AREA"));
	Start("P_MAP", &LogRun, 6);
	GOS.PopContext();
	GosUpdate();
	AddSprite(Find("P_AREA"), 1, 5);
	AddSprite(Find("P_MAP"), 2, 5);
	PauseProcess("P_AREA");
	Log().clear();
	gnFrame = 1;
	GosUpdate();
	GosDraw();
	EXPECT_EQ(Log(), "");
	EXPECT_EQ(visitor.log, "1:1 1:2 ");

	ResumeProcess("P_AREA");
	HideProcess("P_AREA");
	visitor.log.clear();
	gnFrame = 2;
	GosUpdate();
	GosDraw();
	EXPECT_EQ(Log(), "2:P_AREA@4 2:P_MAP@6 ");
	EXPECT_EQ(visitor.log, "");  // a hidden parent hides its children
}

TEST_F(GosTest, LayersDrawFourteenDownToZeroThenSixteenAndFifteen)
{
	CDrawLog visitor;
	GosSetDrawVisitor(&visitor);
	// The layers are added out of order and each sprite's x is its layer, so the log shows the
	// kernel's order. Layer 17 leaves no entry.
	for (int nLayer : {0, 15, 7, 16, 14, 17}) AddSprite(GosGetGlobal(), nLayer, nLayer);
	gnFrame = 0;
	GosDraw();
	EXPECT_EQ(visitor.log, "0:14 0:7 0:0 0:16 0:15 ");
}

TEST_F(GosTest, SleepingProcessSkipsOneLevelPassPerCount)
{
	// Level 7 is the last of the eight passes, so in frame 2 the ninth count is used up at level 0
	// and the task still gets its turn.
	Start("S", &LogRun, 7);
	GosUpdate();
	SetProcessSleep("S", 9);
	gnFrame = 1;
	Log().clear();
	GosUpdate();  // eight passes use eight counts
	EXPECT_EQ(Log(), "");
	gnFrame = 2;
	GosUpdate();  // the last count goes at level 0
	EXPECT_EQ(Log(), "2:S@7 ");
}

void PauseSelfMidLevel(TCB*)
{
	KernelTest::Log() += "stop ";
	PauseProcess(GOS.GetContext()->name);
}

TEST_F(GosTest, SelfPauseCutsThePassAndSkipsTheChildren)
{
	Start("P", &LogRun, 3);
	GosUpdate();
	GOS.PushContext(Find("P"));
	// Same level as the tasks of P, so C missing from the log shows that the stop also cuts the
	// rest of that level below P.
	Start("C", &LogRun, 3);
	GOS.PopContext();
	Find("P")->cTaskPool.CreateTask(nullptr, &PauseSelfMidLevel, 3);  // runs after the older task
	gnFrame = 1;
	Log().clear();
	GosUpdate();
	EXPECT_EQ(Log(), "1:P@3 stop ");  // C is skipped at level 3, and P is paused from then on
}

// Lets the same tasks run through a frame without a kill first. Being global, it has to be set
// back to false when the test ends.
bool gbKillNow = false;

// Logs "<frame>:<tag>@<level> ", the tag being the task's user pointer.
void LogTag(TCB* pTcb)
{
	KernelTest::Log() += std::to_string(gnFrame) + ":" + static_cast<const char*>(pTcb->pUser) + "@" +
		std::to_string(GosGetLevel()) + " ";
}

void LogTagThenKillSelf(TCB* pTcb)
{
	LogTag(pTcb);
	if (gbKillNow) KillProcess(GOS.GetContext()->name, 7);
}

void AddTagged(CProcess* pProcess, TaskFunc pFunc, int nLevel, const char* pTag)
{
	// pUser holds only the pointer, so a tag must outlive its task, as string literals do.
	pProcess->cTaskPool.CreateTask(nullptr, pFunc, nLevel)->pUser = const_cast<char*>(pTag);
}

// In the kill frame only the rest of level 3 is lost for P and its child; level 5 and the drawing
// still go ahead, and both processes are gone after the next update.
TEST_F(GosTest, SelfKillCutsThePassThenTheFrameRunsAndDrawsToItsEnd)
{
	CDrawLog visitor;
	GosSetDrawVisitor(&visitor);
	Start("P", &Idle, 0);
	GosUpdate();
	CProcess* pP = Find("P");
	GOS.PushContext(pP);
	Start("C", &Idle, 0);
	GOS.PopContext();
	GosUpdate();
	CProcess* pC = Find("C");
	// Made in one frame, they run in reverse order: a, k, b.
	AddTagged(pP, &LogTag, 3, "b");
	AddTagged(pP, &LogTagThenKillSelf, 3, "k");
	AddTagged(pP, &LogTag, 3, "a");
	AddTagged(pP, &LogTag, 5, "late");
	AddTagged(pC, &LogTag, 3, "c3");
	AddTagged(pC, &LogTag, 5, "c5");
	AddSprite(pP, 1, 4);
	AddSprite(pC, 2, 4);
	const struct {
		bool bKill;
		const char* pRun;
		const char* pDrawn;
		bool bAlive;
	} frames[] = {
		{false, "1:a@3 1:k@3 1:b@3 1:c3@3 1:late@5 1:c5@5 ", "1:1 1:2 ", true},
		{true, "2:a@3 2:k@3 2:late@5 2:c5@5 ", "2:1 2:2 ", true},  // b and the child's pass are cut
		{false, "", "", false},
	};
	for (gnFrame = 1; gnFrame <= 3; ++gnFrame) {
		const auto& f = frames[gnFrame - 1];
		gbKillNow = f.bKill;
		Log().clear();
		visitor.log.clear();
		GosUpdate();
		GosDraw();
		EXPECT_EQ(Log(), f.pRun) << gnFrame;
		EXPECT_EQ(visitor.log, f.pDrawn) << gnFrame;
		EXPECT_EQ(Find("P") != nullptr, f.bAlive) << gnFrame;
		EXPECT_EQ(Find("C") != nullptr, f.bAlive) << gnFrame;
		// pP may be followed only up to this frame, as P no longer exists after the update of
		// frame 3.
		if (gnFrame == 2) {
			EXPECT_EQ(pP->cTaskPool.GetStopCode(), 7);
		}
	}
	gbKillNow = false;
}

// A stop asked through a handler whose process is not the one running.
void PauseOtherCurrent(TCB*)
{
	CProcess* pOther = KernelTest::Find("OTHER");
	// Makes OTHER current while ASKER is the one running, so the pause looks like a self pause.
	// OTHER's turn comes later, at level 5, and a stop request still remembered then would cut its
	// pass.
	GOS.PushContext(pOther);
	PauseProcess("OTHER");
	GOS.PopContext();
	ResumeProcess("OTHER");
}

TEST_F(GosTest, StopRequestOfAProcessNotRunningDoesNotLinger)
{
	Start("OTHER", &LogRun, 5);
	Start("ASKER", &PauseOtherCurrent, 2);
	gnFrame = 1;
	GosUpdate();
	Log().clear();
	GosUpdate();
	EXPECT_EQ(Log(), "1:OTHER@5 ");
}

TEST_F(GosTest, RandomSequenceAdvancesOncePerUpdate)
{
	EXPECT_EQ(GetRandom(), 74);  // before the first update: position 0
	GosInit(160, 120);
	GosUpdate();
	EXPECT_EQ(GetRandom(), 27648);
	EXPECT_EQ(GetRandom(), 21136);
	EXPECT_EQ(GetRandomN(0), 0);  // draws 4989
	EXPECT_EQ(GetRandomN(10), 24011 % 10);
	// The draws of a frame do not move the start of the next: four draws used entries 1 to 4, yet
	// the second update starts at entry 2, 21136.
	GosUpdate();
	EXPECT_EQ(GetRandom(), 21136);
	const int table0[] = {74, 27648, 21136, 4989, 24011, 22223, 9834, 85};
	GosInit(160, 120);
	for (int i = 1; i < 300; ++i) StepRandom();  // position 299
	// Computes entry 299 afresh. One round gives entry 0: 11 * 214013 + 2531011 = 4885154, which
	// shifted right by 16 is 74; 300 rounds give the last entry.
	EXPECT_EQ(GetRandom(), [] {
		uint32_t x = 11;
		int v = 0;
		for (int i = 0; i < 300; ++i) {
			x = x * 214013u + 2531011u;
			v = (x >> 16) & 0x7FFF;
		}
		return v;
	}());
	EXPECT_EQ(GetRandom(), table0[0]);  // wraps to entry 0
	SeedRandom(1);  // table 1, position 1
	// Position 1 plus 299 steps is 300, which wraps to entry 0.
	for (int i = 0; i < 299; ++i) StepRandom();
	EXPECT_EQ(GetRandom(), 77);
}

TEST_F(GosTest, ContextStackHoldsFourAndNeverUnbalances)
{
	CAssertCapture asserts;
	CProcess* pGlobal = GosGetGlobal();
	CProcess procs[5];
	// The fifth push is refused with one report but still counted, so its pop is absorbed and the
	// other four lead back to the global process.
	for (CProcess& p : procs) GOS.PushContext(&p);
	EXPECT_EQ(asserts.Count(), 1u);
	EXPECT_EQ(GOS.GetContext(), &procs[3]);
	GOS.PopContext();  // matches the refused push
	EXPECT_EQ(GOS.GetContext(), &procs[3]);
	for (int i = 0; i < 4; ++i) GOS.PopContext();
	EXPECT_EQ(GOS.GetContext(), pGlobal);
	EXPECT_EQ(asserts.Count(), 1u);
	GOS.PopContext();
	EXPECT_EQ(asserts.Count(), 2u);
	EXPECT_TRUE(asserts.Has("0"));
	EXPECT_EQ(GOS.GetContext(), pGlobal);
}

struct CPooled : CGosObject {
	int n = 3;
};

void AllocInUpdate(TCB*)
{
	CPooled* p = new CPooled;
	KernelTest::Log() += GOS.GetContext()->cMcb.Contains(p) ? "pool " : "heap ";
	delete p;
}

TEST_F(GosTest, EngineObjectsGoToTheCurrentPoolOnlyDuringTheUpdate)
{
	Start("ALLOC", &AllocInUpdate);
	GosUpdate();
	GosUpdate();
	EXPECT_EQ(Log(), "pool pool ");
	// Being current is not enough: outside an update the object does not come from the pool of
	// ALLOC.
	GOS.SetContext(Find("ALLOC"));
	CPooled* p = new CPooled;
	EXPECT_FALSE(Find("ALLOC")->cMcb.Contains(p));
	delete p;
	GOS.SetContext(GosGetGlobal());
	EXPECT_EQ(GosGetAllocRoute(), 0);
}

TEST_F(GosTest, DrawStartsFromACleanScreen)
{
	CImage32* pScreen = GetScreen();
	ASSERT_EQ(pScreen->GetWidth(), 160);
	ASSERT_EQ(pScreen->GetHeight(), 120u);
	reinterpret_cast<uint32_t*>(pScreen->GetBits())[5] = 0x123456;
	GosDraw();
	EXPECT_EQ(GetScreen(), pScreen);
	EXPECT_EQ(reinterpret_cast<uint32_t*>(pScreen->GetBits())[5], 0u);
}

TEST_F(GosTest, StartsTheFontWhiteOnNoBackground)
{
	ASSERT_NE(gGosFont.GetFont(), nullptr);
	uint32_t pixels[64 * 16];
	for (uint32_t& p : pixels) p = 0x0000FF00;
	CDeviceContext dc(pixels, 64, 16, 64 * 4);
	gGosFont.Begin(&dc);
	gGosFont.Draw("ア", 0, 0);
	gGosFont.End();
	int nWhite = 0;
	for (uint32_t p : pixels) {
		// Either the untouched background or full white: a filled text box or blended edges would
		// fail here.
		ASSERT_TRUE(p == 0x0000FF00 || p == 0x00FFFFFF);
		nWhite += p == 0x00FFFFFF;
	}
	EXPECT_GT(nWhite, 10);
	GosTerm();
	EXPECT_EQ(gGosFont.GetFont(), nullptr);
}

TEST_F(GosTest, StartsTheRendererForTheScreenAndReleasesItAtExit)
{
	EXPECT_EQ(GetRender3D()->GetWidth(), 160);
	EXPECT_EQ(GetRender3D()->GetHeight(), 120);
	ASSERT_NE(GetRender3D()->GetZBuffer(), nullptr);
	GosTerm();
	EXPECT_EQ(GetRender3D()->GetZBuffer(), nullptr);
}

}  // namespace
