/*
 * Tests the tree of processes that the kernel runs frame by frame. Starting and killing a process
 * are requests that GosUpdate carries out, so the tests ask, update, and then look the process up
 * by name. A new process becomes a child of the current context, which tests change with
 * PushContext and PopContext. Tasks and hooks write the current process's name to a log, and that
 * log shows both the order of running and which process was current. Further cases cover pausing,
 * memory pools, broadcasts, command lookup and references that outlive a process.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "system/gos.h"
#include "system/process.h"
#include "system/script/scriptcore/cmddat.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/kerneltest.h"

namespace {

using ProcessTest = KernelTest;

// A task that adds the name of the process it runs in, followed by a space. It never changes
// itself to another task, so it logs again in every frame its process runs.
void LogName(TCB*)
{
	std::string& log = KernelTest::Log();
	log += GOS.GetContext()->name;
	log += ' ';
}

// P_AREA's first step requests its children in the game's order.
void AreaStart(TCB* pTcb)
{
	for (const char* pName : {"P_MSG", "P_MAP", "P_PLAYER", "P_PLAYER2", "P_MONS", "P_EFFECT"})
		KernelTest::Start(pName, &LogName);
	// Changing to Idle makes this a single step; otherwise the six children would be requested
	// again in the next frame.
	GOS.GetContext()->cTaskPool.ChangeTask(pTcb, &Idle);
}

TEST_F(ProcessTest, ChildrenRequestedInOneFrameRunInRequestOrderBeforeOlderChildren)
{
	Start("P_AREA", &Idle);
	GosUpdate();
	// Makes P_AREA current, so OLDER is started as its child and not as GLOBAL's.
	GOS.PushContext(Find("P_AREA"));
	Start("OLDER", &LogName);
	GOS.PopContext();
	GosUpdate();
	CProcess* pArea = Find("P_AREA");
	pArea->cTaskPool.CreateTask(nullptr, &AreaStart, 0);
	GosUpdate();  // AreaStart runs, requests six children
	// OLDER has been logging since it was created, so its earlier entries are dropped to leave
	// exactly one frame in the log.
	Log().clear();
	GosUpdate();
	EXPECT_EQ(Log(), "P_MSG P_MAP P_PLAYER P_PLAYER2 P_MONS P_EFFECT OLDER ");
}

// Asks for its own end first and for a child second, within one step, so both requests are pending
// when the kill is applied.
void KillSelfThenRequestChild(TCB*)
{
	KillProcess(GOS.GetContext()->name, 0);
	KernelTest::Start("CHILD", &LogName);
}

TEST_F(ProcessTest, KillBeforeCreateDropsThePendingChildren)
{
	Start("DOOMED", &KillSelfThenRequestChild);
	GosUpdate();
	// The kill is still only a request here, so the process can be found until the next update.
	EXPECT_NE(Find("DOOMED"), nullptr);
	GosUpdate();
	EXPECT_EQ(Find("DOOMED"), nullptr);
	EXPECT_EQ(Find("CHILD"), nullptr);
}

TEST_F(ProcessTest, KillsApplyOnceAndTakeTheSubtreeAndItsPool)
{
	uint32_t nUsedBefore = 0, nFreeBefore = 0;
	GosGetGlobal()->cMcb.GetUsage(&nUsedBefore, &nFreeBefore);
	Start("PARENT", &Idle);
	GosUpdate();
	GOS.PushContext(Find("PARENT"));
	Start("KID", &Idle);
	GOS.PopContext();
	GosUpdate();
	ASSERT_NE(Find("KID"), nullptr);
	KillProcess("PARENT", 0);
	KillProcess("PARENT", 0);
	// KID already goes with PARENT, and PARENT is asked for twice; the surplus requests must pass
	// without a report.
	KillProcess("KID", 0);
	CAssertCapture asserts;
	GosUpdate();
	EXPECT_EQ(asserts.Count(), 0u);
	EXPECT_EQ(Find("PARENT"), nullptr);
	EXPECT_EQ(Find("KID"), nullptr);
	uint32_t nUsed = 0, nFree = 0;
	GosGetGlobal()->cMcb.GetUsage(&nUsed, &nFree);
	// Used and free amounts both return to their starting values, so neither the pools nor the
	// requests leave anything behind in GLOBAL.
	EXPECT_EQ(nUsed, nUsedBefore);
	EXPECT_EQ(nFree, nFreeBefore);
}

// P_AREA's pool is full: its kill still takes, a child it asks for is refused and reported.
TEST_F(ProcessTest, RequestsOfAProcessWhosePoolIsFull)
{
	Start("P_AREA", &Idle);
	GosUpdate();
	CProcess* pArea = Find("P_AREA");
	GOS.PushContext(pArea);
	EXPECT_TRUE(StartProcess("P_MSG", 6400, 1, 8, 1, 8, nullptr, &Idle, 4, nullptr, 0));
	GOS.PopContext();
	GosUpdate();
	ASSERT_NE(Find("P_MSG"), nullptr);
	CAssertCapture asserts;
	CDebugCapture debug;
	// Takes blocks of 1 MiB until one is refused, then halves the size down to a single byte, so
	// that not even the smallest request fits afterwards.
	for (size_t nBytes = 1u << 20; nBytes > 0; nBytes /= 2)
		while (pArea->cMcb.Alloc(nBytes)) {
		}
	// Filling the pool ends in refused allocations, which raise the same report as the one
	// expected below; without clearing, that check could pass on the old reports.
	asserts.Clear();
	debug.Clear();

	GOS.PushContext(pArea);
	EXPECT_FALSE(StartProcess("P_MAP", 6400, 1, 8, 1, 8, nullptr, &Idle, 6, nullptr, 0));
	GOS.PopContext();
	KillProcess("P_AREA", 0);
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
	EXPECT_NE(debug.Text().find("P_AREA : プロセス P_MAP の作成要求を置く領域がありません\n"), std::string::npos)
		<< debug.Text();
	GosUpdate();
	EXPECT_EQ(Find("P_AREA"), nullptr);
	EXPECT_EQ(Find("P_MSG"), nullptr);
	EXPECT_EQ(Find("P_MAP"), nullptr);
}

TEST_F(ProcessTest, NamesKeepTwentyFourCharactersAndTheLastVisitedWins)
{
	const char* pLong = "ABCDEFGHIJKLMNOPQRSTUVWX";  // 24
	Start(pLong, &Idle);
	Start("TWIN", &Idle);
	Start("TWIN", &LogName);
	Start("ABCDEFGHIJKLMNOPQRSTUVWXYZ", &Idle);  // cut to 24: a second match
	GosUpdate();
	CProcess* pFound = Find(pLong);
	ASSERT_NE(pFound, nullptr);
	// Two processes now bear this 24-character name, since the 26-character one lost its Y and Z.
	EXPECT_EQ(std::strlen(pFound->name), 24u);
	// Walk order visits later siblings first, so the first requested is visited last.
	CProcess* pTwin = Find("TWIN");
	ASSERT_NE(pTwin, nullptr);
	EXPECT_EQ(pTwin->pNextSibling->name, std::string("TWIN"));
}

TEST_F(ProcessTest, ControlByName)
{
	CAssertCapture asserts;
	Start("A", &Idle);
	GosUpdate();
	HideProcess("A");
	EXPECT_TRUE(Find("A")->IsHidden());
	ShowProcess("A");
	EXPECT_FALSE(Find("A")->IsHidden());
	PauseProcess("A");
	EXPECT_EQ(IsProcessPaused("A"), 1);
	ResumeProcess("A");
	EXPECT_EQ(IsProcessPaused("A"), 0);
	// Asking about an unknown name answers 0 and raises no report.
	EXPECT_EQ(IsProcessPaused("NOBODY"), 0);
	EXPECT_EQ(asserts.Count(), 0u);

	PauseProcess("NOBODY");
	HideProcess("NOBODY");
	EXPECT_EQ(asserts.Count(), 2u);
	EXPECT_TRUE(asserts.Has("0"));
	ResumeProcess("NOBODY");
	ShowProcess("NOBODY");
	KillProcess("NOBODY", 0);
	// The count stays at 2: pausing or hiding an unknown process is reported, while resuming,
	// showing or killing one is silently ignored.
	EXPECT_EQ(asserts.Count(), 2u);
}

// Each cause of pause is ended on its own: the process runs again only when
// every cause it was paused for has ended, in either order.
TEST_F(ProcessTest, PauseCausesEndOnTheirOwn)
{
	Start("A", &Idle);
	GosUpdate();
	const struct {
		uint32_t nFirst, nSecond;
	} cases[] = {{PAUSE_EVENT, PAUSE_POTION}, {PAUSE_ITEMGET, PAUSE_EVENT}, {PAUSE_SLIDE, PAUSE_PLAIN}};
	// Each round ends with both causes lifted, so the next one starts from a running process.
	for (const auto& c : cases) {
		PauseProcess("A", c.nFirst);
		PauseProcess("A", c.nSecond);
		ResumeProcess("A", c.nFirst);
		EXPECT_EQ(IsProcessPaused("A"), 1) << c.nFirst << " " << c.nSecond;
		ResumeProcess("A", c.nFirst);
		EXPECT_EQ(IsProcessPaused("A"), 1) << "ending a cause twice ends no other";
		ResumeProcess("A", c.nSecond);
		EXPECT_EQ(IsProcessPaused("A"), 0) << c.nFirst << " " << c.nSecond;
	}
	PauseProcess("A", PAUSE_EVENT);
	PauseProcess("A", PAUSE_POTION);
	// PAUSE_ALL ends both causes in one call.
	ResumeProcess("A", PAUSE_ALL);
	EXPECT_EQ(IsProcessPaused("A"), 0);
}

// A process made paused holds the plain cause.
TEST_F(ProcessTest, AProcessMadePausedResumesByThePlainCause)
{
	Start("A", &Idle, 3, nullptr, PROCESS_PAUSE);
	GosUpdate();
	ASSERT_EQ(IsProcessPaused("A"), 1);
	ResumeProcess("A", PAUSE_EVENT);
	EXPECT_EQ(IsProcessPaused("A"), 1);
	// Without a cause given, ResumeProcess ends the plain one.
	ResumeProcess("A");
	EXPECT_EQ(IsProcessPaused("A"), 0);
}

TEST_F(ProcessTest, GlobalCannotBeKilledOrPaused)
{
	CAssertCapture asserts;
	KillProcess("GLOBAL", 0);
	PauseProcess("GLOBAL");
	GosUpdate();
	// One report for the refused kill and one for the refused pause.
	EXPECT_EQ(asserts.Count(), 2u);
	EXPECT_EQ(Find("GLOBAL"), GosGetGlobal());
	EXPECT_FALSE(GosGetGlobal()->IsPaused());
}

TEST_F(ProcessTest, ProcessWhosePoolCannotBeHadIsNotCreated)
{
	CAssertCapture asserts;
	// The pool asked for is larger than GLOBAL can supply. SMALL is started afterwards to show
	// that the failure does not block later requests.
	StartProcess("HUGE", 30000000, 1, 8, 1, 8, nullptr, &Idle, 3, nullptr, 0);
	GosUpdate();
	EXPECT_EQ(Find("HUGE"), nullptr);
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
	uint32_t nUsed = 0, nFree = 0;
	GosGetGlobal()->cMcb.GetUsage(&nUsed, &nFree);
	Start("SMALL", &Idle);
	GosUpdate();
	EXPECT_NE(Find("SMALL"), nullptr);
}

TEST_F(ProcessTest, PoolMagicWordsCountProcessCreations)
{
	Start("FIRST", &Idle);
	GosUpdate();
	// GLOBAL took its serial and the three after it; the next process starts one further.
	const uint32_t n = GosGetGlobal()->GetSerial() + 1;
	EXPECT_EQ(Find("FIRST")->GetSerial(), n);
	void* p = Find("FIRST")->cMcb.Alloc(8);
	// The block's header lies in the 32 bytes before its data, and its magic words count up from
	// the process's serial: n in the first, n + 3 in the last.
	const MemHead* pHead = reinterpret_cast<const MemHead*>(static_cast<char*>(p) - 32);
	EXPECT_EQ(pHead->magic[0], n);
	EXPECT_EQ(pHead->magic[3], n + 3);
}

struct Received {
	std::string log;
};

// An event hook: pData is the pointer handed to BroadcastEvent, here a Received. The name comes
// from the current context, so the log also proves that the broadcast switches to each receiver
// before calling it.
void Receive(CSpellField*, int nEvent, void* pData)
{
	static_cast<Received*>(pData)->log += std::string(GOS.GetContext()->name) + ":" + std::to_string(nEvent) + " ";
}

// Returning null means the command is not this process's, and the search moves on to the next one.
CSectionCmd* FindNothing(CmdDat*)
{
	KernelTest::Log() += std::string(GOS.GetContext()->name) + " ";
	return nullptr;
}

// The returned pointer serves here as a non-null marker that ends the search; it is not a real
// command section and must not be read as one.
CSectionCmd* FindInMons(CmdDat*)
{
	KernelTest::Log() += std::string(GOS.GetContext()->name) + " ";
	return reinterpret_cast<CSectionCmd*>(GOS.GetContext());
}

TEST_F(ProcessTest, BroadcastSkipsPausedAndSleepingProcessesButReachesTheirChildren)
{
	static const CProcessHooks hooks = {nullptr, nullptr, &Receive};
	Start("P_AREA", &Idle, 4, &hooks);
	GosUpdate();
	GOS.PushContext(Find("P_AREA"));
	Start("P_MONS", &Idle, 3, &hooks);
	GOS.PopContext();
	GosUpdate();
	// pStop keeps P_AREA from receiving events and pGoOn undoes that, so both ways of stopping go
	// through the same checks.
	const struct {
		const char* pHow;
		void (*pStop)();
		void (*pGoOn)();
	} cases[] = {
		{"paused", [] { PauseProcess("P_AREA"); }, [] { ResumeProcess("P_AREA"); }},
		{"sleeping", [] { SetProcessSleep("P_AREA", 1); }, [] { GosUpdate(); }},  // level 0 takes the count
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pHow);
		c.pStop();
		Received received;
		BroadcastEvent(nullptr, 66, &received);
		// P_AREA itself gets nothing, yet the broadcast still goes down to its child P_MONS.
		EXPECT_EQ(received.log, "P_MONS:66 ");
		EXPECT_EQ(GOS.GetContext(), GosGetGlobal());
		c.pGoOn();
		received.log.clear();
		BroadcastEvent(nullptr, 67, &received);
		EXPECT_EQ(received.log, "P_AREA:67 P_MONS:67 ");
	}
}

TEST_F(ProcessTest, CommandOwnerIsAskedInTreeOrderWithItsProcessCurrent)
{
	static const CProcessHooks other = {&FindNothing, nullptr, nullptr};
	static const CProcessHooks mons = {&FindInMons, nullptr, nullptr};
	Start("P_PLAYER", &Idle, 3, &other);
	Start("P_MONS", &Idle, 3, &mons);
	Start("P_EFFECT", &Idle, 3, &other);
	GosUpdate();
	PauseProcess("P_MONS");  // paused processes are asked too
	CmdDat cmd{};  // GLOBAL's own finder reads the line too
	CommandQuery query{&cmd, nullptr, nullptr};
	EXPECT_EQ(FindCommandOwner(&query), 1);
	EXPECT_EQ(query.pOwner, Find("P_MONS"));
	// P_EFFECT is missing from the log because the search stopped at P_MONS, which answered.
	EXPECT_EQ(Log(), "P_PLAYER P_MONS ");
	EXPECT_EQ(GOS.GetContext(), GosGetGlobal());
}

TEST_F(ProcessTest, AddProcessTaskRunsInThatProcess)
{
	Start("P_PLAYER2", &Idle);
	GosUpdate();
	// Called with GLOBAL current, yet the task belongs to P_PLAYER2 and runs with that process as
	// its context.
	TCB* pTcb = AddProcessTask("P_PLAYER2", &LogName, 5);
	ASSERT_NE(pTcb, nullptr);
	GosUpdate();
	EXPECT_EQ(Log(), "P_PLAYER2 ");
}

TEST_F(ProcessTest, RefToAProcessIsGoneOnceItDiesEvenWhenItsMemoryIsReused)
{
	Start("FIRST", &Idle);
	GosUpdate();
	const ProcessRef ref = MakeProcessRef(Find("FIRST"));
	EXPECT_EQ(ResolveProcessRef(ref), Find("FIRST"));
	KillProcess("FIRST", 0);
	GosUpdate();
	Start("SECOND", &Idle);
	GosUpdate();
	ASSERT_EQ(Find("SECOND"), ref.pProcess);  // first fit gives the same block
	// The stored address belongs to a live process again, so comparing pointers alone would
	// wrongly yield SECOND.
	EXPECT_EQ(ResolveProcessRef(ref), nullptr);
	EXPECT_EQ(ResolveProcessRef(ProcessRef{nullptr, 0}), nullptr);
}

}  // namespace
