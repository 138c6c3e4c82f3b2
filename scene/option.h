#pragma once

struct TCB;

// The options window P_OPTION: music and sound volume, window size, reset and
// close. It waits paused and hidden; the shell swaps it with P_SCENE. Changes
// take effect at once and are kept in gOPTDATA.

// Rows of the window.
constexpr int OPTION_ROW_BGM = 0;
constexpr int OPTION_ROW_SE = 1;
constexpr int OPTION_ROW_WINSIZE = 2;
constexpr int OPTION_ROW_RESET = 3;
constexpr int OPTION_ROW_CLOSE = 4;
constexpr int OPTION_ROW_MAX = 5;

// Requests P_OPTION under the current process (GLOBAL).
void OpenOptionWindow();
// Music volume, sound volume and window size from gOPTDATA.
void ApplyOption();

// Task steps: set up (then paused and hidden), the rows, the reset question.
void OptionStartProc(TCB* pTcb);
void OptionProc(TCB* pTcb);
void OptionResetProc(TCB* pTcb);
