#include "scene/game/stage/gamescene.h"

#include "app/p_app.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/ui/itemscreen.h"
#include "scene/game/ui/msgwin.h"
#include "scene/game/ui/pausemenu.h"
#include "scene/soundslot.h"
#include "scene/transition.h"
#include "system/control/inputmap.h"
#include "system/gamedata/gamedata.h"
#include "system/gamedata/savefile.h"
#include "system/process.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"

namespace {
constexpr int GAME_LEVEL = 3;
constexpr int32_t STAGE_WAIT_FRAMES = 30;
constexpr int32_t AREA_WAIT_FRAMES = 10;
// The mosaic out of "@AREA" "EXIT" 0 takes this many frames to cover the picture.
constexpr int32_t END_MOZAIC_FRAMES = 32;
constexpr uint8_t RESULT_EXIT = 0;
constexpr uint8_t RESULT_DIED = 1;
constexpr uint8_t RESULT_PAUSE_FIRST = 2;   // pause menu, choice 1
constexpr uint8_t RESULT_PAUSE_SECOND = 3;  // pause menu, choice 2
constexpr uint8_t RESULT_EXIT_CODE = 4;
const char AREA_PROCESS[] = "P_AREA";
const char SAVE_FAILED_TEXT[] = "セーブできませんでした";

int32_t bContinue;
int32_t bQuit;
int32_t bHalt;
int32_t bHold;
int32_t bGameEnd;
int32_t nEndCode;
int32_t nWait;  // frames of the running wait; every wait ends it at 0
TaskFunc pAfterNotice;  // where the task goes once a notice has closed

void Go(TCB* pTcb, TaskFunc pFunc)
{
	pTcb->pPool->ChangeTask(pTcb, pFunc);
}

// Counts a frame of a wait: true, with the count back at 0, when it has lasted nFrames.
bool Waited(int32_t nFrames)
{
	if (++nWait < nFrames) return false;
	nWait = 0;
	return true;
}

void End(TCB* pTcb, uint8_t nResult)
{
	ScrSetWvar(SCENE_RESULT_WVAR, nResult);
	EndScene();
	Go(pTcb, &GameIdleProc);
}

// The mosaic of "@AREA" "EXIT" 0 is shown whole before the scene ends; the
// area stands still meanwhile.
void GameEndMozaicProc(TCB* pTcb)
{
	if (!Waited(END_MOZAIC_FRAMES)) return;
	EndScene();
	Go(pTcb, &GameIdleProc);
}

// The item screen or the pause menu, over the paused area.
void OpenOverArea(TCB* pTcb, void (*pOpen)(), TaskFunc pState)
{
	gDSound.Play(SE_BLIP_DOWN);
	PauseProcess(AREA_PROCESS);
	pOpen();
	Go(pTcb, pState);
}

// A line of the scene's own in the message window, over the standing area:
// typed out, then closed with its key, after which the task goes on to pAfter.
void Notify(TCB* pTcb, const char* pText, TaskFunc pAfter)
{
	pAfterNotice = pAfter;
	HoldPlayerAndMons(PAUSE_NOTICE);
	MsgWinOpen();
	MsgWinPut(pText);
	Go(pTcb, &GameNoticeProc);
}

// Saves the game with the time played so far; a save that fails is told
// with the cancel sound, and the task goes on to pAfterFailure once the
// player has closed the message.
bool SaveOrTell(TCB* pTcb, TaskFunc pAfterFailure)
{
	AppLapPlayTime();
	if (SaveGameData()) return true;
	gDSound.Play(SE_BLIP_DOWN);
	Notify(pTcb, SAVE_FAILED_TEXT, pAfterFailure);
	return false;
}

// The journey's end: the mosaic dissolves the standing area.
void GameEndingProc(TCB* pTcb)
{
	ScrSetWvar(SCENE_RESULT_WVAR, RESULT_EXIT);
	gDSound.Play(SE_ARPEGGIO);
	StartMozaicOut();
	PauseProcess(AREA_PROCESS);
	Go(pTcb, &GameEndMozaicProc);
}

// "@AREA" "EXIT" 0 saves the cleared game before the ending; a save that
// fails is told, and the ending follows.
void EndGame(TCB* pTcb)
{
	if (nEndCode != 0) {
		End(pTcb, RESULT_EXIT_CODE);
		return;
	}
	if (SaveOrTell(pTcb, &GameEndingProc)) GameEndingProc(pTcb);
}

// SAVE & QUIT saves before the scene ends; a save that fails keeps the
// player in the game.
void SaveAndQuit(TCB* pTcb)
{
	if (!SaveOrTell(pTcb, &GameMainProc)) return;
	gBgm.Stop();
	End(pTcb, RESULT_PAUSE_FIRST);
}

}

SCENEPROC GetGameScene(int32_t bContinueGame)
{
	bContinue = bContinueGame;
	return &GameSceneProc;
}

void GameSceneProc(int nOp, SCENEDESC* pDesc)
{
	if (nOp == SCENE_OP_DESCRIBE) {
		FillSceneDesc(pDesc, "P_GAME", P_GAME_SIZE);
		pDesc->cHooks.pReceive = &GameReceiveMsg;
	} else if (nOp == SCENE_OP_START) {
		CreateTask(&GameStartProc, GAME_LEVEL);
	}
}

void GameReceiveMsg(CSpellField*, int nEvent, void* pData)
{
	switch (nEvent) {
	case GAME_EVENT_PLAYER_DEAD:
		bQuit = 1;
		break;
	case GAME_EVENT_GAME_END:
		bGameEnd = 1;
		nEndCode = pData ? *static_cast<const int32_t*>(pData) : 0;
		break;
	case GAME_EVENT_PLAYER_DYING:
		bHalt = 1;
		break;
	case GAME_EVENT_ITEM_POSE:
		bHold = 1;
		break;
	case GAME_EVENT_ITEM_POSE_END:
		bHold = 0;
		break;
	default:
		break;
	}
}

void GameStartProc(TCB* pTcb)
{
	bGameEnd = 0;
	bQuit = 0;
	bHalt = 0;
	bHold = 0;
	StartArea(gGAMEDATA.StageFile, gGAMEDATA.StageLabel, !bContinue);
	nWait = 0;
	Go(pTcb, &GameMainProc);
}

void GameMainProc(TCB* pTcb)
{
	if (bHalt) {
		Go(pTcb, &GameHaltProc);
	} else if (bHold) {
		Go(pTcb, &GameHoldProc);
	} else if (IsStageChangeRequested()) {
		ChangeStage();
		Go(pTcb, &GameStageWaitProc);
	} else if (IsAreaChangeRequested()) {
		EndAreaForChange();
		Go(pTcb, &GameAreaWaitProc);
	} else if (IsEvent()) {
		RunEvent();
		Go(pTcb, &GameEventProc);
	} else if (bGameEnd) {
		EndGame(pTcb);
	} else if (gInputMap.IsTriggerRS()) {
		OpenOverArea(pTcb, &OpenItemScreen, &GameItemScreenProc);
	} else if (gInputMap.IsTriggerLS()) {
		OpenOverArea(pTcb, &OpenPauseMenu, &GamePauseMenuProc);
	}
}

void GameStageWaitProc(TCB* pTcb)
{
	if (!Waited(STAGE_WAIT_FRAMES)) return;
	RestartAreaEnter();
	Go(pTcb, &GameStageWait2Proc);
}

void GameStageWait2Proc(TCB* pTcb)
{
	if (Waited(STAGE_WAIT_FRAMES)) Go(pTcb, &GameMainProc);
}

void GameAreaWaitProc(TCB* pTcb)
{
	if (!Waited(AREA_WAIT_FRAMES)) return;
	RestartAreaAtLabel();
	Go(pTcb, &GameAreaWait2Proc);
}

void GameAreaWait2Proc(TCB* pTcb)
{
	if (Waited(AREA_WAIT_FRAMES)) Go(pTcb, &GameMainProc);
}

// A stage change pauses the area with the dying hero in it, so the death can
// never end: the scene ends as if it had.
void GameHaltProc(TCB* pTcb)
{
	if (bQuit)
		End(pTcb, RESULT_DIED);
	else if (IsEvent())
		EndEventResume();
	else if (IsStageChangeRequested())
		End(pTcb, RESULT_DIED);
	else if (IsAreaChangeRequested())
		CancelAreaChange();
}

// A stage change pauses the area with the posing hero in it, so the pose can
// never end: the change is carried out instead.
void GameHoldProc(TCB* pTcb)
{
	if (!bHold) {
		Go(pTcb, &GameMainProc);
	} else if (IsEvent()) {
		EndEventResume();
	} else if (IsStageChangeRequested()) {
		bHold = 0;
		Go(pTcb, &GameMainProc);
	} else if (IsAreaChangeRequested()) {
		CancelAreaChange();
	}
}

void GameEventProc(TCB* pTcb)
{
	if (bHalt) {
		EndEventResume();
		Go(pTcb, &GameHaltProc);
	} else if (bGameEnd) {
		EndEventResume();
		Go(pTcb, &GameMainProc);
	} else if (!IsEvent()) {
		ResumePlayerAndMons();
		Go(pTcb, &GameMainProc);
	} else if (IsStageChangeRequested() || IsAreaChangeRequested()) {
		EndEventResume();
		Go(pTcb, &GameMainProc);
	}
}

void GameItemScreenProc(TCB* pTcb)
{
	if (IsItemScreenOpen()) return;
	ResumeProcess(AREA_PROCESS);
	CloseItemScreen();
	Go(pTcb, &GameMainProc);
}

void GamePauseMenuProc(TCB* pTcb)
{
	if (IsPauseMenuOpen()) return;
	ResumeProcess(AREA_PROCESS);
	ClosePauseMenu();
	const int32_t nChoice = GetPauseMenuResult();
	if (nChoice == 0) {
		Go(pTcb, &GameMainProc);
		return;
	}
	if (nChoice == 1) {
		SaveAndQuit(pTcb);
		return;
	}
	gBgm.Stop();
	End(pTcb, RESULT_PAUSE_SECOND);
}

void GameNoticeProc(TCB* pTcb)
{
	if (MsgWinIsBusy()) return;
	MsgWinClose();
	Go(pTcb, &GameNoticeCloseProc);
}

void GameNoticeCloseProc(TCB* pTcb)
{
	if (MsgWinIsBusy()) return;
	ReleasePlayerAndMons(PAUSE_NOTICE);
	Go(pTcb, pAfterNotice);
}

void GameIdleProc(TCB*) {}
