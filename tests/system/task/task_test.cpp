/*
 * Checks the order in which a task pool runs its eight levels, and when created, killed and
 * stopped tasks take effect. Steps append their task's letter to gLog and Frame adds a bar after
 * each level, so one string shows a whole frame. Steps reach the pool through gpPool, which SetUp
 * points at the current fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "system/memory/mcb.h"
#include "system/task/task.h"
#include "tests/fixtures/assertcapture.h"

namespace {

// Each task's user value is a one-letter name; steps log it when they run.
std::string gLog;
CTaskPool* gpPool;

// The letter is stored in the pointer's own value; there is no memory behind it to read.
char NameOf(TCB* pTcb) { return (char)(intptr_t)pTcb->pUser; }
void LogStep(TCB* pTcb) { gLog += NameOf(pTcb); }

// Returns null when the pool refuses the task, so a test can check that too.
TCB* Make(TaskFunc pFunc, int nLevel, char name)
{
	TCB* pTcb = gpPool->CreateTask(nullptr, pFunc, nLevel);
	if (pTcb) pTcb->pUser = (void*)(intptr_t)name;
	return pTcb;
}

void SpawnAbcAtLevel3(TCB* pTcb)
{
	LogStep(pTcb);
	Make(&LogStep, 3, 'a');
	Make(&LogStep, 3, 'b');
	Make(&LogStep, 3, 'c');
	// Ends the spawner, so a, b and c are created once.
	gpPool->KillTask(pTcb);
}

void SpawnSameLevel(TCB* pTcb)
{
	LogStep(pTcb);
	Make(&LogStep, 3, 'n');
	// Swaps the step for plain logging; otherwise each frame would create another n.
	gpPool->ChangeTask(pTcb, &LogStep);
}

void KillSelfAndLog(TCB* pTcb)
{
	gpPool->KillTask(pTcb);
	gLog += NameOf(pTcb);  // the rest of the step still runs
	gLog += '!';
}

void StopAfterMe(TCB* pTcb)
{
	LogStep(pTcb);
	gpPool->RequestStop(5);
}

class TaskTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		gLog.clear();
		mcb.Init(area, area + sizeof(area), 1, 2, 3, 4);
		// Eight tasks with 16 bytes of work each; the tests of the full pool and of the record
		// size depend on these numbers.
		pool.Init(8, 16, &mcb);
		gpPool = &pool;
	}
	void Frame()
	{
		for (int level = 0; level < TASK_LEVEL_MAX; ++level) {
			pool.Run(level);
			gLog += '|';
		}
	}

	alignas(32) char area[8192];
	CMcb mcb;
	CTaskPool pool;
	CAssertCapture asserts;
};

TEST_F(TaskTest, TasksCreatedByALowerLevelRunTheSameFrameNewestFirst)
{
	Make(&LogStep, 3, 'X');
	Make(&SpawnAbcAtLevel3, 2, 'S');
	Frame();
	// X was there before, so it runs first. The three new tasks join behind it as a group, newest
	// first: c, b, a.
	EXPECT_EQ(gLog, "||S|Xcba|||||");
	gLog.clear();
	Frame();
	EXPECT_EQ(gLog, "|||Xcba|||||");
}

TEST_F(TaskTest, TaskCreatedAtItsOwnLevelFirstRunsNextFrame)
{
	Make(&SpawnSameLevel, 3, 'S');
	Frame();
	Frame();
	EXPECT_EQ(gLog, "|||S|||||" "|||Sn|||||");
}

TEST_F(TaskTest, SelfKillFinishesItsStepAndIsFreedAtItsNextTurn)
{
	Make(&LogStep, 4, 'Z');
	Make(&KillSelfAndLog, 4, 'K');  // newest first: K runs before Z
	Frame();
	// A killed task still counts as live until its next turn comes round.
	EXPECT_EQ(pool.GetLiveCount(), 2);
	Frame();
	EXPECT_EQ(gLog, "||||K!Z||||" "||||Z||||");
	EXPECT_EQ(pool.GetLiveCount(), 1);
}

TEST_F(TaskTest, StopRequestEndsThePassAfterTheAskingTask)
{
	Make(&LogStep, 1, 'A');
	Make(&StopAfterMe, 1, 'S');
	Make(&LogStep, 1, 'B');
	pool.Run(0);  // splice; newest first: B, S, A
	// Run returns 0 because S asked to stop; B had already run, and A is skipped.
	EXPECT_EQ(pool.Run(1), 0);
	EXPECT_EQ(gLog, "BS");
	EXPECT_EQ(pool.GetStopCode(), 5);
	EXPECT_EQ(pool.Run(2), 1);  // the flag does not linger
}

TEST_F(TaskTest, StopRequestOutsideARunIsIgnored)
{
	Make(&LogStep, 1, 'A');
	pool.RequestStop(0);
	// Without a running pass there is nothing to stop, and the request does not carry over to the
	// next one.
	EXPECT_EQ(pool.Run(1), 1);
	EXPECT_EQ(gLog, "A");
}

TEST_F(TaskTest, FullPoolReportsAndReturnsNull)
{
	for (int i = 0; i < 8; ++i) ASSERT_NE(Make(&LogStep, 0, 'a'), nullptr);
	EXPECT_EQ(Make(&LogStep, 0, 'b'), nullptr);
	EXPECT_TRUE(asserts.Has("pTcb"));
	EXPECT_EQ(pool.GetLiveCount(), 8);
}

TEST_F(TaskTest, LevelOutsideTheEightIsRefused)
{
	for (int level : {-1, 8, 100}) {
		asserts.Clear();
		EXPECT_EQ(pool.CreateTask(nullptr, &LogStep, level), nullptr);
		EXPECT_TRUE(asserts.Has("0<=nLevel && nLevel<TASK_LEVEL_MAX"));
	}
	EXPECT_EQ(pool.GetLiveCount(), 0);
}

TEST_F(TaskTest, ReusedTcbKeepsUserValueAndWork)
{
	TCB* pTcb = Make(&KillSelfAndLog, 0, 'U');
	*static_cast<int*>(pTcb->pWork) = 1234;
	Frame();
	// The first frame runs and kills the task, the second frees it. Only then can it be handed out
	// again.
	Frame();
	TCB* pAgain = pool.CreateTask(nullptr, &LogStep, 5);
	EXPECT_EQ(pAgain, pTcb);  // the last freed is reused first
	// CreateTask clears neither the user value nor the work, so a new task must set up both
	// itself.
	EXPECT_EQ(NameOf(pAgain), 'U');
	EXPECT_EQ(*static_cast<int*>(pAgain->pWork), 1234);
}

TEST_F(TaskTest, ChildCountFollowsChildren)
{
	TCB* pParent = Make(&LogStep, 0, 'P');
	TCB* pChild = pool.CreateTask(pParent, &KillSelfAndLog, 0);
	pChild->pUser = (void*)(intptr_t)'C';
	EXPECT_EQ(pParent->nChild, 1);
	Frame();
	Frame();
	EXPECT_EQ(pParent->nChild, 0);
}

struct SmallRecord { int n = 7; };
// One byte more than the 16 a task has for its work.
struct BigRecord { char c[17]; };

TEST_F(TaskTest, NewTaskWorkChecksTheRecordFits)
{
	TCB* pTcb = Make(&LogStep, 0, 'W');
	SmallRecord* pRec = NewTaskWork<SmallRecord>(pTcb);
	ASSERT_EQ(static_cast<void*>(pRec), pTcb->pWork);
	EXPECT_EQ(pRec->n, 7);
	EXPECT_EQ(NewTaskWork<BigRecord>(pTcb), nullptr);
	EXPECT_TRUE(asserts.Has("sz<=wk"));
}

}  // namespace
