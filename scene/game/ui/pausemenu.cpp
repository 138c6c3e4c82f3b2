/*
 * Shows a three-line menu and lets one task move its cursor until the player answers.
 * OpenPauseMenu clears the record and makes sprites and task; the caller then polls
 * IsPauseMenuOpen, reads GetPauseMenuResult once it is 0, and calls ClosePauseMenu. Answering only
 * stops the input: the sprites stay on screen until the close.
 */
#include "scene/game/ui/pausemenu.h"

#include "scene/screensprite.h"
#include "system/control/inputmap.h"
#include "system/process.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int PAUSEMENU_LAYER = 15;
constexpr int PAUSEMENU_TASK_LEVEL = 3;
constexpr int16_t PAUSEMENU_Y = 48;
constexpr int16_t PAUSEMENU_ROW_H = 8;
constexpr uint32_t PAUSEMENU_CURSOR_FRAMES = 8;  // frames per cursor picture
constexpr int PAUSEMENU_CURSOR_PICTURES = 4;

enum { PAUSESPR_WINDOW, PAUSESPR_CURSOR, PAUSESPR_NUM };

const ScreenSpriteDef PAUSEMENU_SPRITES[PAUSESPR_NUM] = {
	{48, PAUSEMENU_Y, {0, 80, 56, 72, 24}, 0},
	{48, PAUSEMENU_Y, {0, 0, 64, 8, 8}, 0},
};

const FrameCell PAUSEMENU_CURSOR[PAUSEMENU_CURSOR_PICTURES] = {
	{0, 0, 64, 8, 8}, {0, 8, 64, 8, 8}, {0, 16, 64, 8, 8}, {0, 24, 64, 8, 8},
};

struct PauseMenu {
	CScreenSprite* apSprite[PAUSESPR_NUM];
	int32_t nChoice;
	int32_t bOpen;
	uint32_t nCount;
	int32_t nFrame;
	TCB* pTcb;
};

PauseMenu gPauseMenu;

// The menu has answered; it waits to be closed.
void PauseMenuDoneProc(TCB*) {}

void Answer(TCB* pTcb)
{
	gPauseMenu.bOpen = 0;
	// The task idles instead of ending, so pTcb stays valid for ClosePauseMenu to kill.
	pTcb->pPool->ChangeTask(pTcb, &PauseMenuDoneProc);
}

void PlaceCursor()
{
	// Choice 2 gives 48 + 8 * 2 = 64.
	gPauseMenu.apSprite[PAUSESPR_CURSOR]->cPrm.y = (int16_t)(PAUSEMENU_Y + PAUSEMENU_ROW_H * gPauseMenu.nChoice);
}

}  // namespace

void OpenPauseMenu()
{
	gPauseMenu = PauseMenu{};
	if (!CreateScreenSprites(PAUSEMENU_SPRITES, gPauseMenu.apSprite, PAUSESPR_NUM, PAUSEMENU_LAYER)) return;
	gPauseMenu.pTcb = CreateTask(&PauseMenuProc, PAUSEMENU_TASK_LEVEL);
	// If sprites or task cannot be made, the menu reads as closed with choice 0.
	gPauseMenu.bOpen = gPauseMenu.pTcb != nullptr;
}

int32_t IsPauseMenuOpen()
{
	return gPauseMenu.bOpen;
}

int32_t GetPauseMenuResult()
{
	return gPauseMenu.nChoice;
}

void ClosePauseMenu()
{
	ReleaseScreenSprites(gPauseMenu.apSprite, PAUSESPR_NUM);
	if (gPauseMenu.pTcb) gPauseMenu.pTcb->pPool->KillTask(gPauseMenu.pTcb);
	gPauseMenu.pTcb = nullptr;
	gPauseMenu.bOpen = 0;
}

void PauseMenuProc(TCB* pTcb)
{
	// LS answers with choice 0 wherever the cursor stands; A below takes the cursor's line.
	if (gInputMap.IsTriggerLS()) {
		gPauseMenu.nChoice = 0;
		Answer(pTcb);
		return;
	}
	if (gInputMap.IsTriggerA()) {
		Answer(pTcb);
		return;
	}
	if (gInputMap.IsTriggerUp()) {
		if (--gPauseMenu.nChoice < 0) gPauseMenu.nChoice = PAUSEMENU_CHOICE_MAX - 1;
		PlaceCursor();
	}
	if (gInputMap.IsTriggerDown()) {
		if (++gPauseMenu.nChoice >= PAUSEMENU_CHOICE_MAX) gPauseMenu.nChoice = 0;
		PlaceCursor();
	}
	// Four pictures of 8 calls each, so the cursor repeats every 32.
	if (++gPauseMenu.nCount % PAUSEMENU_CURSOR_FRAMES == 0) {
		gPauseMenu.nFrame = (gPauseMenu.nFrame + 1) % PAUSEMENU_CURSOR_PICTURES;
		ShowFrame(&gPauseMenu.apSprite[PAUSESPR_CURSOR]->cPrm, PAUSEMENU_CURSOR[gPauseMenu.nFrame]);
	}
}
