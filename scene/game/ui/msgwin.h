#pragma once

#include <cstdint>

#include "system/script/scriptcore/scrcom.h"

struct TCB;

// The message window in P_MSG: three lines typed out into the text image
// (texture bank 7) with a sound, a page cursor at a full page, a scroll to the
// next page and a closing key wait. "@MSG" puts texts into its queue and
// waits until they are shown.

constexpr int MSGWIN_QUEUE_MAX = 9;    // entries of the ring: at most 8 wait
constexpr int MSGWIN_TEXT_SZ = 30;     // one line: 29 bytes and the NUL
constexpr int MSGWIN_LINE_MAX = 3;     // lines of a page
constexpr int MSGWIN_LINE_W = 132;     // a line's sprite: text drawn past it is not seen
constexpr int MSGWIN_TEXT_X = 2;       // where a line's text starts in it

// "@MSG" "OPEN", "CLOSE", "ID" and message numbers, or up to five texts.
class CMsgCmd : public CSectionCmd {
public:
	CSectionCmd* Match(CExecCmdPrm* pPrm) override;
	// Always 1.
	int Exec(CExecCmdPrm* pPrm) override;
	// MsgWinIsBusy.
	int Wait() override;
};

// Requests P_MSG under the current process (P_AREA).
void StartMsgProcess();
// P_MSG's hooks: "@MSG" then "@MENU"; the MENU operand.
CSectionCmd* MsgFindCmd(CmdDat* pCmd);
CSectionVar* MsgFindVar(const char* pName);
// Empty for "NULL", else the message of that number.
const char* GetMsgText(const char* pWord);

// The window's sprites, hidden, and the message task (level 1) in the current process.
void MsgWinCreate();
void MsgWinOpen();
// Clears the text image and shows the window with a hidden page cursor.
void MsgWinShow();
// Waits for the closing key with the "end" cursor.
void MsgWinClose();
// Queues a line, cut to its first 29 bytes of whole characters; a full queue
// (8 waiting) or a window that was never made refuses it (reported).
void MsgWinPut(const char* pText);
// The next queued text, or null when the queue is empty.
const char* MsgWinTake();
void MsgWinResetQueue();
int32_t MsgWinIsBusy();
// 1 while the window of a live P_MSG waits for a key: at a full page or to close.
int32_t MsgWinIsWaitingKey();
// Hides everything, clears the text image and forgets the queue.
void MsgWinHide();
// Draws the next line of the page; 0 when the page is full and the text waits
// for the next one. "@0" and "@1" turn the rest white and red, any other "@"
// is dropped.
int MsgWinPrintLine(const char* pText);

// The message task's steps.
void MsgWinPollProc(TCB* pTcb);
void MsgWinPrintProc(TCB* pTcb);
void MsgWinRevealProc(TCB* pTcb);
void MsgWinWaitKeyProc(TCB* pTcb);
void MsgWinScrollProc(TCB* pTcb);
void MsgWinCloseWaitProc(TCB* pTcb);
