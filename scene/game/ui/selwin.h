#pragma once

#include <cstdint>

#include "system/script/scriptcore/scrcom.h"

struct TCB;

// The choice menu in P_MSG beside the message window: up to three lines in
// the text image (texture bank 7), a blinking bar, UP and DOWN to move, B to
// the last line, A to decide. "@MENU" drives it; the MENU operand reads the choice.

constexpr int SELWIN_ITEM_MAX = 5;   // texts given; only the first three are shown
constexpr int SELWIN_ROW_MAX = 3;
constexpr int SELWIN_TEXT_SZ = 200;  // an "ID" item's text
constexpr int SELWIN_SPRITE_NUM = 2 + SELWIN_ROW_MAX;  // window, bar, item lines

// "@MENU" "OPEN", "CLOSE", "ID" and message numbers, or the items themselves.
class CMenuCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// Always 1.
	int Exec(CExecCmdPrm* pPrm) override;
	// SelWinIsOpen.
	int Wait() override;
};

// MENU...: the cursor of the last choice; cannot be set.
class CMenuVar : public CSectionVar {
public:
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;
};

// P_MSG's answers for the menu: "@MENU", and the MENU operand.
extern CMenuCmd gMenuCmd;
extern CMenuVar gMenuVar;
// A "@MENU" line, as gMenuCmd's Match sees it.
bool IsMenuLine(const CmdDat& cmd);

// A new area starts without a menu: forgets the one of the area before.
void SelWinReset();
// The menu's sprites and task (level 3) in the current process; not active
// yet. A menu that is made already is kept (refused, reported).
void SelWinCreate();
// Draws the leading present items among the first three; non-zero when there
// is one. No menu made, or no item, is refused (reported).
int SelWinSetItems(const char* pItem0, const char* pItem1, const char* pItem2, const char* pItem3, const char* pItem4);
// Shows the menu with its cursor on the first item; refused (reported) without items.
void SelWinOpen();
// The bar under the item of the cursor, as wide as it.
void SelWinMoveCursor();
// Hides the window and the bar; the choice is made.
void SelWinDecide();
// Ends the task and releases the sprites; refused (reported) when no menu was made.
void SelWinDestroy();
int32_t SelWinIsOpen();
int32_t SelWinGetCursor();

// The menu task's step: keys move the cursor and decide only while the menu is open.
void SelWinProc(TCB* pTcb);
