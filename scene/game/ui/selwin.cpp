/*
 * Carries out "@MENU" lines: one makes the menu, one draws its items and opens it, one takes it
 * away. While bActive is set the script command reports that it waits, and the menu's task moves
 * the cursor. A decision clears bActive, which lets the script go on and read the choice through
 * the MENU operand. The calls have to come in that order, since items without a menu, or opening
 * without items, are refused.
 */
#include "scene/game/ui/selwin.h"

#include "scene/screensprite.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/font/sjis.h"
#include "system/gosassert.h"
#include "system/gostext.h"
#include "system/msgdb.h"
#include "system/process.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/script/scriptcore/scrword.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

CMenuCmd gMenuCmd;
CMenuVar gMenuVar;

namespace {

constexpr int SELWIN_LAYER = 15;
constexpr int SELWIN_TASK_LEVEL = 3;
constexpr int SELWIN_TEXT_BANK = 7;
constexpr int SELWIN_LINE_H = 13;
constexpr int SELWIN_TEXT_X = 2;
constexpr int32_t SELWIN_BAR_PAD = 8;   // the bar is this much wider than its item
constexpr int16_t SELWIN_BAR_Y = 62;
constexpr int16_t SELWIN_ROW_STEP = 14;
constexpr uint32_t SELWIN_BAR_TINT = 0x8000FF00;
constexpr int32_t SELWIN_BLINK_FRAMES = 15;

enum { MENUSPR_WINDOW, MENUSPR_BAR, MENUSPR_ITEM0 };

// Window and bar stay hidden until SelWinOpen. The item lines are 14 apart on screen but 13 apart
// in the text bank, where v follows SELWIN_LINE_H.
const ScreenSpriteDef SELWIN_SPRITES[SELWIN_SPRITE_NUM] = {
	{0, 60, {9, 96, 208, 160, 48}, SPR_HIDE},
	{0, 60, {9, 96, 192, 160, 16}, SPR_HIDE | SPR_COLOR},
	{4, 63, {SELWIN_TEXT_BANK, 0, 0, 132, 13}, 0},
	{4, 77, {SELWIN_TEXT_BANK, 0, 13, 132, 13}, 0},
	{4, 91, {SELWIN_TEXT_BANK, 0, 26, 132, 13}, 0},
};

struct SelWin {
	CScreenSprite* apSprite[SELWIN_SPRITE_NUM];
	int32_t anWidth[SELWIN_ROW_MAX];
	int32_t nCount;
	int32_t nCursor;
	int32_t nBlink;
	int32_t bActive;
	TCB* pTcb;
};

SelWin gSelWin;

bool IsMade()
{
	return gSelWin.pTcb != nullptr;
}

CScreenSprite* Sprite(int n)
{
	return gSelWin.apSprite[n];
}

}  // namespace

bool IsMenuLine(const CmdDat& cmd)
{
	return ScrIsWord(cmd.szToken0, "@MENU");
}

CSectionCmd* CMenuCmd::Match(CExecCmdPrm* pPrm)
{
	return IsMenuLine(pPrm->CmdDat) ? this : nullptr;
}

int CMenuCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	if (ScrIsWord(cmd.szToken1, "OPEN")) {
		SelWinCreate();
		return 1;
	}
	if (ScrIsWord(cmd.szToken1, "CLOSE")) {
		SelWinDestroy();
		return 1;
	}
	const char* apItem[SELWIN_ITEM_MAX];
	char aText[SELWIN_ITEM_MAX][SELWIN_TEXT_SZ];
	const bool bId = ScrIsWord(cmd.szToken1, "ID");
	for (int i = 0; i < SELWIN_ITEM_MAX; ++i) {
		// With "ID" in token 1 the items sit in tokens 2 to 6, otherwise in 1 to 5.
		const char* pWord = cmd.Token(bId ? i + 2 : i + 1);
		if (bId && pWord[0]) {
			// These copies live on the stack, long enough because SelWinSetItems draws the texts
			// before it returns and keeps no pointer.
			CopySjisText(aText[i], SELWIN_TEXT_SZ, MsgDbGet(ScrReadInt(pWord)));
			pWord = aText[i];
		}
		apItem[i] = pWord;
	}
	if (SelWinSetItems(apItem[0], apItem[1], apItem[2], apItem[3], apItem[4])) SelWinOpen();
	return 1;
}

int CMenuCmd::Wait()
{
	return SelWinIsOpen();
}

CSectionVar* CMenuVar::Find(const char* pName)
{
	return ScrHasPrefix(pName, "MENU") ? this : nullptr;
}

uint8_t CMenuVar::Get()
{
	// The cursor outlives the decision and "CLOSE", so a script can read it after either; making
	// or opening a menu sets it back to 0.
	return (uint8_t)SelWinGetCursor();
}

void CMenuVar::Set(uint8_t) {}

void SelWinReset()
{
	// Only clears the record: no sprite is released and no task killed, which is the work of
	// SelWinDestroy.
	gSelWin = SelWin{};
}

void SelWinCreate()
{
	if (IsMade()) {
		GOS_ASSERT(!"@MENU OPEN: a menu is made already");
		ScrReportRefusedLine();
		return;
	}
	gSelWin = SelWin{};
	gDSound.Play(SE_BLIP_DOWN);
	if (!CreateScreenSprites(SELWIN_SPRITES, gSelWin.apSprite, SELWIN_SPRITE_NUM, SELWIN_LAYER)) return;
	Sprite(MENUSPR_BAR)->cPrm.color = SELWIN_BAR_TINT;
	gSelWin.pTcb = CreateTask(&SelWinProc, SELWIN_TASK_LEVEL);
	// pTcb stays null, so the menu counts as not made and a later "OPEN" may try again.
	if (!gSelWin.pTcb) ReleaseScreenSprites(gSelWin.apSprite, SELWIN_SPRITE_NUM);
}

int SelWinSetItems(const char* pItem0, const char* pItem1, const char* pItem2, const char* pItem3, const char* pItem4)
{
	if (!IsMade()) {
		GOS_ASSERT(!"@MENU: items without @MENU OPEN");
		ScrReportRefusedLine();
		return 0;
	}
	(void)pItem3;  // only the first three are shown
	(void)pItem4;
	const char* apItem[SELWIN_ROW_MAX] = {pItem0, pItem1, pItem2};
	GosClearText();
	GosBeginText();
	gSelWin.nCount = 0;
	for (const char* pItem : apItem) {
		// The first empty item ends the list: "A", "", "C" gives one row, not two.
		if (!pItem || !pItem[0]) break;
		GosDrawText(pItem, SELWIN_TEXT_X, SELWIN_LINE_H * gSelWin.nCount);
		// The bar width is kept per row, so a text 40 wide gets a bar of 48.
		gSelWin.anWidth[gSelWin.nCount++] = GosGetTextExtent(pItem).nWidth + SELWIN_BAR_PAD;
	}
	GosEndText(SELWIN_TEXT_BANK);
	if (!gSelWin.nCount) {
		GOS_ASSERT(!"@MENU: no item");
		ScrReportRefusedLine();
	}
	return gSelWin.nCount > 0;
}

void SelWinOpen()
{
	if (!IsMade() || !gSelWin.nCount) {
		GOS_ASSERT(!"SelWinOpen: no menu with items");
		ScrReportRefusedLine();
		return;
	}
	gSelWin.nCursor = 0;
	SetSpriteHidden(Sprite(MENUSPR_WINDOW), false);
	SetSpriteHidden(Sprite(MENUSPR_BAR), false);
	SelWinMoveCursor();
	gSelWin.bActive = 1;
}

void SelWinMoveCursor()
{
	if (!IsMade() || !gSelWin.nCount) return;
	CScreenSprite* pBar = Sprite(MENUSPR_BAR);
	// Rows 0, 1 and 2 give 62, 76 and 90, one pixel above the item lines.
	pBar->cPrm.y = (int16_t)(SELWIN_BAR_Y + SELWIN_ROW_STEP * gSelWin.nCursor);
	pBar->cPrm.w = (uint16_t)gSelWin.anWidth[gSelWin.nCursor];
}

void SelWinDecide()
{
	if (!IsMade()) return;
	SetSpriteHidden(Sprite(MENUSPR_WINDOW), true);
	SetSpriteHidden(Sprite(MENUSPR_BAR), true);
	// This is what CMenuCmd::Wait looks at. The task and the sprites stay until "CLOSE".
	gSelWin.bActive = 0;
}

void SelWinDestroy()
{
	if (!IsMade()) {
		GOS_ASSERT(!"@MENU CLOSE without @MENU OPEN");
		ScrReportRefusedLine();
		return;
	}
	gSelWin.pTcb->pPool->KillTask(gSelWin.pTcb);
	ReleaseScreenSprites(gSelWin.apSprite, SELWIN_SPRITE_NUM);
	gSelWin.pTcb = nullptr;
	gSelWin.bActive = 0;  // the cursor keeps the choice
}

int32_t SelWinIsOpen()
{
	return gSelWin.bActive;
}

int32_t SelWinGetCursor()
{
	return gSelWin.nCursor;
}

void SelWinProc(TCB*)
{
	if (!gSelWin.bActive) return;
	const int32_t nLast = gSelWin.nCount - 1;
	if (gInputMap.IsTriggerUp()) {
		gDSound.Play(SE_TICK);
		// Up from the first row goes to the last, and down from the last to the first.
		if (--gSelWin.nCursor < 0) gSelWin.nCursor = nLast;
		SelWinMoveCursor();
	}
	if (gInputMap.IsTriggerDown()) {
		gDSound.Play(SE_TICK);
		if (++gSelWin.nCursor > nLast) gSelWin.nCursor = 0;
		SelWinMoveCursor();
	}
	// B only moves to the last row; A is still needed to decide.
	if (gInputMap.IsTriggerB()) {
		gDSound.Play(SE_TICK);
		gSelWin.nCursor = nLast;
		SelWinMoveCursor();
	}
	if (gInputMap.IsTriggerA()) {
		gDSound.Play(SE_CHIRP);
		SelWinDecide();
		// Leaves before the blink below, which could show the bar again just after SelWinDecide
		// hid it.
		return;
	}
	if (++gSelWin.nBlink % SELWIN_BLINK_FRAMES == 0) {
		ToggleSpriteHidden(Sprite(MENUSPR_BAR));
	}
}
