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

// The menu's sprites and task (level 3) in the current process; not active yet.
void SelWinCreate();
// Draws the leading present items among the first three; non-zero when there is one.
int SelWinSetItems(const char* pItem0, const char* pItem1, const char* pItem2, const char* pItem3, const char* pItem4);
void SelWinOpen();
// The bar under the item of the cursor, as wide as it.
void SelWinMoveCursor();
// Hides the window and the bar; the choice is made.
void SelWinDecide();
// Ends the task and releases the sprites.
void SelWinDestroy();
int32_t SelWinIsOpen();
int32_t SelWinGetCursor();

// The menu task's step.
void SelWinProc(TCB* pTcb);
