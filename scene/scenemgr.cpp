#include "scene/scenemgr.h"

CSectionCmd* CSceneCmd::Match(CExecCmdPrm*)
{
	return nullptr;
}

int CSceneCmd::Exec(CExecCmdPrm*)
{
	return 0;
}

int CSceneCmd::Wait()
{
	return 0;
}

void InitSceneMgr() {}

void StartSceneProcess() {}

CSectionCmd* SceneFindCmd(CmdDat*)
{
	return nullptr;
}

void EndScene() {}

void FillSceneDesc(SCENEDESC*, const char*, const ProcessSize&) {}

void SceneMgrProc(TCB*) {}

void SceneMgrWaitProc(TCB*) {}

void SceneStartProc(TCB*) {}
