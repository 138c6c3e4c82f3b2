#pragma once

#include <cstdint>

#include "system/memory/mcb.h"
#include "system/processref.h"
#include "system/sprite/spritemgr.h"
#include "system/task/task.h"

struct CmdDat;
class CSectionCmd;
class CSectionVar;
class CSpellField;

constexpr int PROCESS_NAME_SZ = 25;  // 24 characters and the NUL
constexpr uint32_t PROCESS_PAUSE = 1;  // set while any pause cause holds
constexpr uint32_t PROCESS_HIDE = 2;

// Why a process is paused. Each cause is held and ended on its own: a process
// paused for two causes runs again when both have ended.
constexpr uint32_t PAUSE_PLAIN = 1 << 0;    // the scenes, the options window, "@P_PAUSE"
constexpr uint32_t PAUSE_EVENT = 1 << 1;    // an event's label runs
constexpr uint32_t PAUSE_POTION = 1 << 2;   // the hero drinks the potion
constexpr uint32_t PAUSE_ITEMGET = 1 << 3;  // the hero holds up a new item
constexpr uint32_t PAUSE_SLIDE = 1 << 4;    // a pushed block slides
constexpr uint32_t PAUSE_EDIT = 1 << 5;     // the map editor: its palette, its pause of the enemies
constexpr uint32_t PAUSE_NOTICE = 1 << 6;   // the game scene's own message is shown
constexpr uint32_t PAUSE_ALL = ~0u;

// What a process answers to: script lines, script operands, broadcast events.
struct CProcessHooks {
	CSectionCmd* (*pFindCommand)(CmdDat* pCmd);
	CSectionVar* (*pFindFlag)(const char* pName);
	void (*pReceive)(CSpellField* pField, int nEvent, void* pData);
};

// Everything a new process is made from.
struct ProcessParam {
	const char* pName;
	uint32_t nPoolBytes;
	uint16_t nTcbCount;
	uint16_t nTcbWorkSize;
	uint16_t nSpriteCount;
	uint16_t nSpriteWorkSize;
	const CProcessHooks* pHooks;
	TaskFunc pFunc;
	int nLevel;
	void* pUser;
	uint32_t nFlags;
};

// A queued creation: the child's parameters, with its own copy of the name.
struct ProcessCreateRequest {
	ProcessCreateRequest* pNext;
	char name[PROCESS_NAME_SZ];
	ProcessParam param;  // param.pName points at name
};

// Returns non-zero to go on into the process's children.
typedef int (*ProcessVisitor)(class CProcess* pProcess, void* pArg);

// A named process: its own pool, task pool and sprite manager, in a tree.
class CProcess {
public:
	CProcess();
	CProcess(const CProcess&) = delete;
	CProcess& operator=(const CProcess&) = delete;

	// Carves the process's pool from pParentMcb; false when the block cannot be had.
	bool Init(CMcb* pParentMcb, const ProcessParam& param);
	// Queues a child for the next update; false, reported, when this pool has no room for the request.
	bool RequestCreate(const ProcessParam& param);
	// Marks the process to be ended at the next update; needs no memory.
	void RequestKill() { bKillRequested = true; }
	void ApplyRequests();
	CProcess* CreateChild(const ProcessParam& param);
	void Destroy();

	int Walk(ProcessVisitor pVisitor, void* pArg);
	int WalkUntil(ProcessVisitor pVisitor, void* pArg);
	static CProcess* FindProcess(const char* pName);

	uint16_t GetTcbWorkSize() const { return cTaskPool.GetWorkSize(); }
	uint32_t GetSerial() const { return nSerial; }
	const char* GetName() const { return name; }
	bool IsPaused() const { return (nFlags & PROCESS_PAUSE) != 0; }
	bool IsHidden() const { return (nFlags & PROCESS_HIDE) != 0; }

	void* Mcb1Buff;
	CMcb cMcb;
	CTaskPool cTaskPool;
	CSpriteMgr cSpriteMgr;
	char name[PROCESS_NAME_SZ];
	uint32_t nFlags;
	uint32_t nPauseCauses;  // PAUSE_ bits; PROCESS_PAUSE is set while any is
	uint16_t nSleep;
	const CProcessHooks* pHooks;
	CProcess* pParent;
	CProcess* pFirstChild;
	CProcess* pPrevSibling;
	CProcess* pNextSibling;
	ProcessCreateRequest* pCreateRequests;
	bool bKillRequested;
	uint32_t nSerial;  // the creation count when it was made: unique while the program runs

private:
	void AppendChild(CProcess* pChild);
	void Unlink();
};

// Requests a child of the current process; false when the request could not be queued.
bool StartProcess(const char* pName, uint32_t nPoolBytes, uint16_t nTcbCount, uint16_t nTcbWorkSize,
	uint16_t nSpriteCount, uint16_t nSpriteWorkSize, const CProcessHooks* pHooks, TaskFunc pFunc,
	int nLevel, void* pUser, uint32_t nFlags);
void KillProcess(const char* pName, int32_t nEndCode);
// Holds a cause of pause; a process pausing itself stops its pass after this task.
void PauseProcess(const char* pName, uint32_t nCause = PAUSE_PLAIN);
// Ends the causes given; the process runs again once no cause holds.
void ResumeProcess(const char* pName, uint32_t nCause = PAUSE_PLAIN);
int IsProcessPaused(const char* pName);
void HideProcess(const char* pName);
void ShowProcess(const char* pName);
void SetProcessSleep(const char* pName, uint16_t nCount);
TCB* AddProcessTask(const char* pName, TaskFunc pFunc, int nLevel);

// The live process whose pool pMcb is, or null.
CProcess* FindPoolOwner(const CMcb* pMcb);

// Creates a task without parent in the current process.
TCB* CreateTask(TaskFunc pFunc, int nLevel);

struct CommandQuery {
	CmdDat* pCmd;
	CSectionCmd* pAnswer;
	CProcess* pOwner;
};
struct FlagQuery {
	const char* pName;
	CSectionVar* pAnswer;
	CProcess* pOwner;
};
int FindCommandOwner(CommandQuery* pQuery);
int FindFlagOwner(FlagQuery* pQuery);
void BroadcastEvent(CSpellField* pField, int nEvent, void* pData);
