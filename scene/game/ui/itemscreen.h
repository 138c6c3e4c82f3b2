#pragma once

#include <cstdint>

struct TCB;

// The item screen (RS in the game scene): it slides down over the darkened,
// paused area, shows the owned items, the sword level and the bomb and arrow
// counts, and selects the sub-item used with B (gGAMEDATA.SelItem).

constexpr int ITEMSCREEN_SLOT_MAX = 8;

// Its record (a block of the current pool, P_GAME's), sprites and task (level 3).
void OpenItemScreen();
int32_t IsItemScreenOpen();
// The slot under the cursor while the screen is open, else -1.
int32_t ItemScreenCursor();
// Releases the sprites and digits, ends the task and frees the record.
void CloseItemScreen();
// The sprites and digits of the screen, open, cursor on slot 0, 120 pixels up.
void ItemScreenBuild();
// The item under the cursor, when owned, becomes the sub-item: SE_DING and spell 67.
void ItemScreenSelect();

// The screen task's steps: sliding in, open, sliding out.
void ItemScreenSlideInProc(TCB* pTcb);
void ItemScreenProc(TCB* pTcb);
void ItemScreenSlideOutProc(TCB* pTcb);
