#pragma once

#include <cstdint>

#include "system/process.h"
#include "system/processsize.h"
#include "system/script/asyncscript.h"
#include "system/script/scrtransmit.h"

// The scene manager: the scene script "data/script/scene.txt" runs from
// "*START" in P_SCENE on an asynchronous engine of its own; "@SCENE" starts
// one scene process at a time and waits until it ends.

constexpr int SCENEDESC_NAME_SZ = 28;  // at most 24 characters are used

// Operations of a scene procedure.
constexpr int SCENE_OP_DESCRIBE = 0;  // fill in the SCENEDESC of the scene's process
constexpr int SCENE_OP_START = 1;     // first step of the new process, which is current
constexpr int SCENE_OP_END = 2;       // the scene is over; its process is killed next

// The word variable in which the game and the game over leave their result
// for the scene script.
constexpr uint32_t SCENE_RESULT_WVAR = 15;

// The process a scene runs in, as its procedure describes it.
struct SCENEDESC {
	char szName[SCENEDESC_NAME_SZ];
	uint32_t nPoolBytes;
	uint16_t nTcbCount;
	uint16_t nTcbWorkSize;
	uint16_t nSpriteCount;
	uint16_t nSpriteWorkSize;
	CProcessHooks cHooks;  // all null unless the scene sets them
};

typedef void (*SCENEPROC)(int nOp, SCENEDESC* pDesc);

// The scene script's engine, its bridge (commands only, so the scene script
// reads no operand of another process), its text, and the scene under way.
class CSceneMgr {
public:
	CAsyncScript cScript;
	CScrTransmit cTransmit;
	ScrTextBuff cText;
	SCENEPROC pSceneProc;  // null between scenes
	int32_t bEnded;        // the scene has ended and P_SCENE has not seen it yet
};

// "@SCENE" with a scene word: starts the scene's process and waits until it ends.
class CSceneCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// 1 when a scene was started, 0 for an unknown scene word.
	int Exec(CExecCmdPrm* pPrm) override;
	// The running flag.
	int Wait() override;

	int32_t bRunning;  // from the start of a scene until P_SCENE has seen its end
};

// Sets up the scene engine, loads the scene script and requests P_SCENE.
void InitSceneMgr();
// Requests P_SCENE under the current process; no scene is under way then.
void StartSceneProcess();
// P_SCENE's command finder: "@SCENE", otherwise null.
CSectionCmd* SceneFindCmd(CmdDat* pCmd);
// Called by a scene when it is over: its end operation, then its process is killed.
void EndScene();
// A description of the named process with the sizes of one row of the process table.
void FillSceneDesc(SCENEDESC* pDesc, const char* pName, const ProcessSize& cSize);

// Task steps: P_SCENE's first step and its wait for the end of each scene;
// the first step of every scene process.
void SceneMgrProc(TCB* pTcb);
void SceneMgrWaitProc(TCB* pTcb);
void SceneStartProc(TCB* pTcb);
