#pragma once

#include <cstdint>

struct TCB;

// The pause menu (LS in the game scene): three choices over the paused area.
// The game scene goes on with choice 0 and ends with choices 1 and 2.

constexpr int32_t PAUSEMENU_CHOICE_MAX = 3;

// Its two sprites and its task (level 3) in the current process (P_GAME).
void OpenPauseMenu();
int32_t IsPauseMenuOpen();
int32_t GetPauseMenuResult();
// Releases the sprites and ends the task.
void ClosePauseMenu();

// The menu task's step.
void PauseMenuProc(TCB* pTcb);
