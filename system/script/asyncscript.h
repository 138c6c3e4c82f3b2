#pragma once

#include <cstdint>

#include "system/processref.h"

#include "system/script/screngine.h"
#include "system/task/task.h"

class CProcess;

constexpr int EXECSCR_QUEUE_SIZE = 10;   // a ring: at most 9 pending
constexpr int EXECSCR_LABEL_SIZE = 25;   // 24 characters and the NUL
constexpr int ASYNCSCRIPT_LEVEL = 1;

// Progress written into a request's status byte.
constexpr uint8_t EXECSCR_QUEUED = 0;
constexpr uint8_t EXECSCR_TAKEN = 1;
constexpr uint8_t EXECSCR_ENDED = 2;
constexpr uint8_t EXECSCR_ERROR = 255;

// One queued run of a label.
struct ExecScrRequest {
	const ScrTextBuff* pBuff;
	char szLabel[EXECSCR_LABEL_SIZE];
	uint8_t* pStatus;   // may be null
	int32_t nUser;
};

// A task that runs queued labels one at a time, each over as many frames as
// its commands wait for.
class CAsyncScript : public CScrEngine {
public:
	CAsyncScript();

	// Gives the engine its task in the current process, idle with an empty queue.
	// A task of the engine that is still alive is kept and set idle instead.
	void Start();
	// 1 when queued; 0 for a bad buffer or label, or a full queue.
	int Request(const ScrTextBuff* pBuff, const char* pLabel, uint8_t* pStatus, int32_t nUser);
	void Stop();
	int IsRunning() const { return bRunning_; }

private:
	static void IdleProc(TCB* pTcb);
	static void RunProc(TCB* pTcb);
	static void WaitProc(TCB* pTcb);
	static void DeadProc(TCB* pTcb);
	static bool IsEngineState(TaskFunc pFunc);

	bool HasLiveTask() const;
	void SetStatus(uint8_t nStatus);
	// Stops on an error: status 255, and the task ends up dead.
	void Fail(TCB* pTcb);
	int IsCommandWaiting();

	int32_t bRunning_;
	ExecScrRequest cRequest_;
	ExecScrRequest ExecScrQueue[EXECSCR_QUEUE_SIZE];
	int32_t nTopExecScrQueue;
	int32_t nFreeExecScrQueue;
	ProcessRef cProcess_;  // where the task was made
	TCB* pTcb_;
};

extern CAsyncScript g_AsyncScript;
