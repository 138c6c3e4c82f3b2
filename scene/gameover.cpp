/*
 * Asks two questions in a row with one pair of answer sprites and one cursor. The start step loads
 * the picture and fills gGameOver, which the two question steps then use without checking, so it
 * has to run first. Each question is a task step of its own that replaces itself through
 * ChangeTask, and the last one stores the answer and ends the scene.
 */
#include "scene/gameover.h"

#include "scene/framecell.h"
#include "scene/soundslot.h"
#include "scene/transition.h"
#include "system/control/inputmap.h"
#include "system/gamedata/savefile.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"
#include "system/texturebank.h"

namespace {

constexpr int GAMEOVER_LEVEL = 3;
constexpr uint8_t GAMEOVER_BANK = 1;
constexpr int16_t CURSOR_Y = 60;     // beside the upper answer
constexpr int16_t ANSWER_STEP = 20;  // to the lower one

// Heading, two answers, cursor, the note of a failed save.
static_assert(5 <= P_GAMEOVER_SIZE.nSpriteCount, "the game over's sprites fit");

struct GameOverState {
	CScreenSprite* pUpper;
	CScreenSprite* pLower;
	CScreenSprite* pCursor;
	CScreenSprite* pSaveFailed;
	int32_t nChoice;  // 0 upper, 1 lower
};
GameOverState gGameOver;

void ShowChoice()
{
	// Choice 0 puts the cursor at 60, choice 1 at 60 + 20 = 80.
	gGameOver.pCursor->cPrm.y = (int16_t)(CURSOR_Y + ANSWER_STEP * gGameOver.nChoice);
}

// UP and DOWN both turn between the two answers.
void MoveCursor()
{
	// Each key is handled by itself, so UP and DOWN in the same frame turn the choice twice and
	// leave it unchanged.
	for (const uint32_t bPressed : {gInputMap.IsTriggerUp(), gInputMap.IsTriggerDown()}) {
		if (!bPressed) continue;
		gDSound.Play(SE_BLIP);
		gGameOver.nChoice = 1 - gGameOver.nChoice;
		ShowChoice();
	}
}

void ShowAnswer(CScreenSprite* pAnswer, uint16_t v, uint16_t w)
{
	// Only the picture's row and width change; position, column and height stay as created.
	pAnswer->cPrm.v = v;
	pAnswer->cPrm.w = w;
}

}  // namespace

SCENEPROC GetGameOverScene()
{
	return &GameOverSceneProc;
}

void GameOverSceneProc(int nOp, SCENEDESC* pDesc)
{
	// SCENE_OP_END matches neither test, so nothing is done for it here.
	if (nOp == SCENE_OP_DESCRIBE) FillSceneDesc(pDesc, "P_GAMEOVER", P_GAMEOVER_SIZE);
	if (nOp == SCENE_OP_START) CreateTask(&GameOverStartProc, GAMEOVER_LEVEL);
}

void GameOverStartProc(TCB* pTcb)
{
	StartFadeIn();
	gBgm.Load("data/bgm/child3.mid");
	gBgm.Play(true);
	LoadTexture(GAMEOVER_BANK, "data/title.bmp");
	CreateFrameSprite<CScreenSprite>({GAMEOVER_BANK, 0, 144, 112, 16}, 24, 32, 0, 0);
	gGameOver.pUpper = CreateFrameSprite<CScreenSprite>({GAMEOVER_BANK, 0, 160, 48, 16}, 55, CURSOR_Y, 0, 0);
	gGameOver.pLower =
		CreateFrameSprite<CScreenSprite>({GAMEOVER_BANK, 0, 178, 48, 16}, 55, CURSOR_Y + ANSWER_STEP, 0, 0);
	gGameOver.pCursor = CreateFrameSprite<CScreenSprite>({GAMEOVER_BANK, 48, 160, 16, 16}, 39, CURSOR_Y, 0, 0);
	// Created hidden; the save step shows it after a failed save.
	gGameOver.pSaveFailed = CreateFrameSprite<CScreenSprite>({GAMEOVER_BANK, 0, 112, 144, 16}, 8, 100, SPR_HIDE, 0);
	gGameOver.nChoice = 0;
	pTcb->pPool->ChangeTask(pTcb, &GameOverSaveProc);
}

void GameOverSaveProc(TCB* pTcb)
{
	if (gInputMap.IsTriggerA()) {
		// A save that fails is told, and the question stays.
		const bool bSaved = gGameOver.nChoice == 0 && SaveGameData();
		// The note shows only for choice 0 with a failed save; choice 1 never reaches
		// SaveGameData, because the && stops first.
		SetSpriteHidden(gGameOver.pSaveFailed, bSaved || gGameOver.nChoice);
		gDSound.Play(bSaved ? SE_CHIRP : SE_BLIP_DOWN);
		// Staying in this step lets the next press of A try the save again.
		if (gGameOver.nChoice == 0 && !bSaved) return;
		// Without this, a first question answered with 1 would start the second one on its lower
		// answer.
		gGameOver.nChoice = 0;
		ShowChoice();
		ShowAnswer(gGameOver.pUpper, 192, 64);
		ShowAnswer(gGameOver.pLower, 208, 64);
		pTcb->pPool->ChangeTask(pTcb, &GameOverChoiceProc);
		return;
	}
	MoveCursor();
}

void GameOverChoiceProc(TCB*)
{
	if (gInputMap.IsTriggerA()) {
		gDSound.Play(gGameOver.nChoice ? SE_BLIP_DOWN : SE_CHIRP);
		// Stored before EndScene, so the result is in place when the scene script goes on.
		ScrSetWvar(SCENE_RESULT_WVAR, (uint8_t)gGameOver.nChoice);
		EndScene();
		return;
	}
	MoveCursor();
}
