#include "scene/scenemgr.h"

#include <cstring>

#include "scene/dataselect/dataselect.h"
#include "scene/game/stage/gamescene.h"
#include "scene/gameover.h"
#include "scene/logo.h"
#include "scene/staffroll.h"
#include "scene/title.h"
#include "system/gosassert.h"
#include "system/script/scriptcore/scrword.h"
#include "system/util/textcopy.h"

namespace {

constexpr int SCENEMGR_LEVEL = 1;
constexpr int SCENE_START_LEVEL = 2;

CSceneMgr gSceneMgr;
CSceneCmd gSceneCmd;
SCENEDESC gSceneDesc;

const CProcessHooks SCENE_HOOKS = {&SceneFindCmd, nullptr, nullptr};

bool IsSceneWord(const char* pWord)
{
	return ScrIsWord(pWord, "@SCENE");
}

// Between scenes: none under way, no end to wait for.
void ClearScene()
{
	gSceneMgr.pSceneProc = nullptr;
	gSceneMgr.bEnded = 0;
	gSceneCmd.bRunning = 0;
}

// The procedure of the scene a line names, or null for a word that names none.
SCENEPROC FindScene(const CmdDat& cLine)
{
	const char* pWord = cLine.szToken1;
	if (ScrIsWord(pWord, "LOGO")) return GetLogoScene();
	if (ScrIsWord(pWord, "DATASELECT")) return GetDataSelectScene();
	if (ScrIsWord(pWord, "TITLE")) return GetTitleScene();
	if (ScrIsWord(pWord, "GAME")) return GetGameScene(ScrIsWord(cLine.szToken2, "CONTINUE") ? 1 : 0);
	if (ScrIsWord(pWord, "STAFFROLL")) return GetStaffRollScene();
	if (ScrIsWord(pWord, "GAMEOVER")) return GetGameOverScene();
	return nullptr;
}

}  // namespace

CSectionCmd* CSceneCmd::Match(CExecCmdPrm* pPrm)
{
	return IsSceneWord(pPrm->CmdDat.szToken0) ? this : nullptr;
}

int CSceneCmd::Exec(CExecCmdPrm* pPrm)
{
	const SCENEPROC pProc = FindScene(pPrm->CmdDat);
	if (!pProc) return 0;
	// One scene at a time: a second one would leave the first without an end.
	if (!GOS_VERIFY(!bRunning)) return 0;
	gSceneMgr.pSceneProc = pProc;
	bRunning = 1;
	gSceneMgr.bEnded = 0;
	std::memset(&gSceneDesc, 0, sizeof(gSceneDesc));
	pProc(SCENE_OP_DESCRIBE, &gSceneDesc);
	// The scene process keeps the description's hooks: they stay until the next scene.
	const SCENEDESC& d = gSceneDesc;
	if (!StartProcess(d.szName, d.nPoolBytes, d.nTcbCount, d.nTcbWorkSize, d.nSpriteCount, d.nSpriteWorkSize,
			&d.cHooks, &SceneStartProc, SCENE_START_LEVEL, nullptr, 0)) {
		ClearScene();
		return 0;
	}
	return 1;
}

int CSceneCmd::Wait()
{
	return bRunning;
}

void InitSceneMgr()
{
	gSceneMgr.cScript.Init();
	gSceneMgr.cScript.AddCommand(&gSceneMgr.cTransmit);
	ScrLoadScript(&gSceneMgr.cText, "data/script/scene.txt");
	StartSceneProcess();
}

void StartSceneProcess()
{
	StartProcess("P_SCENE", P_SCENE_SIZE, &SCENE_HOOKS, &SceneMgrProc, SCENEMGR_LEVEL, nullptr, 0);
	// A scene cut off by a reset has no end to wait for.
	ClearScene();
}

CSectionCmd* SceneFindCmd(CmdDat* pCmd)
{
	return IsSceneWord(pCmd->szToken0) ? &gSceneCmd : nullptr;
}

void EndScene()
{
	if (gSceneMgr.pSceneProc) gSceneMgr.pSceneProc(SCENE_OP_END, &gSceneDesc);
	gSceneMgr.bEnded = 1;
	KillProcess(gSceneDesc.szName, 0);
}

void FillSceneDesc(SCENEDESC* pDesc, const char* pName, const ProcessSize& cSize)
{
	CopyText(pDesc->szName, sizeof(pDesc->szName), pName);
	pDesc->nPoolBytes = cSize.nPoolBytes;
	pDesc->nTcbCount = cSize.nTcbCount;
	pDesc->nTcbWorkSize = cSize.nTcbWorkSize;
	pDesc->nSpriteCount = cSize.nSpriteCount;
	pDesc->nSpriteWorkSize = cSize.nSpriteWorkSize;
}

void SceneMgrProc(TCB* pTcb)
{
	gSceneMgr.cScript.Start();
	const int bRet = gSceneMgr.cScript.Request(&gSceneMgr.cText, "*START", nullptr, 0);
	GOS_ASSERT(bRet);
	pTcb->pPool->ChangeTask(pTcb, &SceneMgrWaitProc);
}

void SceneMgrWaitProc(TCB*)
{
	if (gSceneMgr.bEnded) ClearScene();
}

void SceneStartProc(TCB* pTcb)
{
	if (gSceneMgr.pSceneProc) gSceneMgr.pSceneProc(SCENE_OP_START, &gSceneDesc);
	pTcb->pPool->KillTask(pTcb);
}
