/*
 * Runs the message window as a chain of task steps: script lines put texts into a ring, and one
 * task takes them out, draws them and types them out. A text goes from MsgWinPut through the poll,
 * print and reveal steps and back to poll; when the page is full, a key wait and a scroll come
 * between, and the same text is printed again. Script and task meet in gMsgWin, where bBusy is set
 * by queuing or closing and dropped when the ring runs empty or the window is hidden. MsgWinCreate
 * has to come first: until pTcb is set, showing, queuing and closing are skipped or refused.
 */
#include "scene/game/ui/msgwin.h"

#include <cstring>

#include "scene/game/ui/selwin.h"
#include "scene/screensprite.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/font/sjis.h"
#include "system/gosassert.h"
#include "system/gostext.h"
#include "system/msgdb.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processref.h"
#include "system/processsize.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/script/scriptcore/scrword.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"
#include "system/util/textcopy.h"

namespace {

constexpr int MSGWIN_LAYER = 15;
constexpr int MSGWIN_TASK_LEVEL = 1;
constexpr int MSGWIN_TEXT_BANK = 7;
constexpr int MSGWIN_LINE_H = 13;
constexpr int32_t MSGWIN_CHAR_W = 12;      // the typed width counts in these
constexpr int32_t MSGWIN_TYPE_STEP = 2;    // characters more per typing step
constexpr uint32_t MSGWIN_TYPE_FRAMES = 4; // frames per typing step
constexpr uint16_t MSGWIN_SCROLL_H = 40;
constexpr uint32_t MSGWIN_WHITE = 0xFFFFFF;
constexpr uint32_t MSGWIN_RED = 0x0000FF;
constexpr uint32_t MSGWIN_KEYS = CTLBIT_A | CTLBIT_B | CTLBIT_C;
constexpr int16_t MSGWIN_CURSOR_X = 72;
constexpr int16_t MSGWIN_CURSOR_Y = 104;

// Indexes into MSGWIN_SPRITES, so both keep the same order. With three line sprites from 1 on, the
// page is 4, the cursor 5 and the count 6.
enum {
	MSGSPR_WINDOW,
	MSGSPR_LINE0,
	MSGSPR_PAGE = MSGSPR_LINE0 + MSGWIN_LINE_MAX,
	MSGSPR_CURSOR,
	MSGSPR_NUM
};

// A line sprite shows its own 13-pixel strip of the text bank, so its v has to match MSGWIN_LINE_H
// * row in MsgWinPrintLine. The page sprite covers the three strips at once (39 high) from the
// place of the first line.
const ScreenSpriteDef MSGWIN_SPRITES[MSGSPR_NUM] = {
	{0, 60, {9, 96, 208, 160, 48}, SPR_HIDE},
	{8, 64, {MSGWIN_TEXT_BANK, 0, 0, MSGWIN_LINE_W, 13}, SPR_HIDE},
	{8, 77, {MSGWIN_TEXT_BANK, 0, 13, MSGWIN_LINE_W, 13}, SPR_HIDE},
	{8, 90, {MSGWIN_TEXT_BANK, 0, 26, MSGWIN_LINE_W, 13}, SPR_HIDE},
	{8, 64, {MSGWIN_TEXT_BANK, 0, 0, MSGWIN_LINE_W, 39}, SPR_HIDE},
	{88, 104, {9, 0, 240, 16, 16}, SPR_HIDE},
};

// The page cursor: "more" at a full page, "end" while the window waits to close.
constexpr int CURSOR_FRAME_NUM = 3;
struct CursorAnim {
	FrameCell aFrame[CURSOR_FRAME_NUM];
	int32_t nPeriod;  // frames per picture
};
const CursorAnim MORE_CURSOR = {{{9, 0, 224, 16, 16}, {9, 16, 224, 16, 16}, {9, 32, 224, 16, 16}}, 10};
const CursorAnim END_CURSOR = {{{9, 0, 240, 16, 16}, {9, 16, 240, 16, 16}, {9, 32, 240, 16, 16}}, 5};

// A ring of lines: empty when head equals tail, so at most QUEUE_MAX - 1 wait.
struct MsgQueue {
	char aText[MSGWIN_QUEUE_MAX][MSGWIN_TEXT_SZ];
	int32_t nHead;
	int32_t nTail;
};

struct MsgWin {
	MsgQueue cQueue;
	CScreenSprite* apSprite[MSGSPR_NUM];
	char szCurrent[MSGWIN_TEXT_SZ];  // the line being printed
	int32_t nLine;                   // lines of the page printed: 0 to 3
	int32_t nTyped;                  // the line being typed: -1, then 0 to 2
	int32_t anWidth[MSGWIN_LINE_MAX];
	int32_t nTypedWidth;             // in characters of MSGWIN_CHAR_W
	uint32_t nTypeCount;
	int32_t nCursorCount;
	int32_t nCursorFrame;
	int32_t bBusy;
	TCB* pTcb;
	ProcessRef cHome;  // the P_MSG it was made in
};

MsgWin gMsgWin;

bool IsMsgLine(const CmdDat& cmd)
{
	return ScrIsWord(cmd.szToken0, "@MSG");
}

CMsgCmd gMsgCmd;
const CProcessHooks MSG_HOOKS = {&MsgFindCmd, &MsgFindVar, nullptr};

// The sprites and the task were made.
bool HasWindow()
{
	// Tests the pointer only. It keeps its value when the process ends, so this does not tell
	// whether P_MSG is still alive.
	return gMsgWin.pTcb != nullptr;
}

CScreenSprite* Sprite(int n)
{
	return gMsgWin.apSprite[n];
}

void SetLinesHidden(bool bHidden)
{
	for (int i = 0; i < MSGWIN_LINE_MAX; ++i) SetSpriteHidden(Sprite(MSGSPR_LINE0 + i), bHidden);
}

void AnimateCursor(const CursorAnim& cAnim)
{
	// The count is back at 0 once in nPeriod calls, and only then does the picture change.
	gMsgWin.nCursorCount = (gMsgWin.nCursorCount + 1) % cAnim.nPeriod;
	if (gMsgWin.nCursorCount) return;
	gMsgWin.nCursorFrame = (gMsgWin.nCursorFrame + 1) % CURSOR_FRAME_NUM;
	ShowFrame(&Sprite(MSGSPR_CURSOR)->cPrm, cAnim.aFrame[gMsgWin.nCursorFrame]);
}

bool IsKeyPressed()
{
	return (gInputMap.GetTrigger() & MSGWIN_KEYS) != 0;
}

// Draws a line at (x, y) of the text image segment by segment: each "@" ends
// a segment, "@0" and "@1" then change the colour. A double-byte character
// stays whole, so its second byte is never read as "@".
class CCodedLine {
public:
	CCodedLine(int x, int y) : x_(x), y_(y), nLen_(0) {}

	void Draw(const char* pText)
	{
		for (const char* p = pText; *p;) {
			// The test of p[1] keeps a lone lead byte at the end from being taken as a pair, which
			// would step over the NUL.
			if (IsSjisLeadByte((uint8_t)*p) && p[1]) {
				Add(p, 2);
				p += 2;
			} else if (*p != '@') {
				Add(p, 1);
				++p;
			} else {
				// The segment so far is drawn before the colour changes: "A@1B" draws "A" in the
				// old colour, then "B" in red where "A" ended.
				Flush();
				if (p[1] == '0' || p[1] == '1') {
					GosSetTextColor(p[1] == '0' ? MSGWIN_WHITE : MSGWIN_RED);
					p += 2;
				} else {
					++p;
				}
			}
		}
		Flush();
	}

private:
	void Add(const char* p, size_t n)
	{
		// Leaves a byte for the NUL: with 28 bytes held and a pair coming, 30 reaches the buffer
		// size and the segment is drawn first. The pair then starts the next segment whole.
		if (nLen_ + n >= sizeof(szSegment_)) Flush();
		std::memcpy(szSegment_ + nLen_, p, n);
		nLen_ += n;
	}
	void Flush()
	{
		if (!nLen_) return;
		szSegment_[nLen_] = '\0';
		GosDrawText(szSegment_, x_, y_);
		x_ += GosGetTextExtent(szSegment_).nWidth;
		nLen_ = 0;
	}

	int x_;
	int y_;
	size_t nLen_;
	char szSegment_[MSGWIN_TEXT_SZ];
};

// P_MSG's entry step: the window of the new area, and no menu yet.
void MsgStartProc(TCB* pTcb)
{
	// Done in a task of P_MSG itself, not in StartMsgProcess, so that the current process, which
	// cHome records, is P_MSG.
	MsgWinCreate();
	SelWinReset();
	pTcb->pPool->KillTask(pTcb);
}

}  // namespace

static_assert(MSGSPR_NUM + SELWIN_SPRITE_NUM <= P_MSG_SIZE.nSpriteCount, "P_MSG holds the window and the menu");

CSectionCmd* CMsgCmd::Match(CExecCmdPrm* pPrm)
{
	return IsMsgLine(pPrm->CmdDat) ? this : nullptr;
}

int CMsgCmd::Exec(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	if (ScrIsWord(cmd.szToken1, "OPEN")) {
		MsgWinOpen();
	} else if (ScrIsWord(cmd.szToken1, "CLOSE")) {
		MsgWinClose();
	} else if (ScrIsWord(cmd.szToken1, "ID")) {
		// Up to five numbers, in tokens 2 to 6. The word NULL is a token as well, so it queues an
		// empty text and gives a blank row.
		for (int n = 2; n <= 6; ++n)
			if (cmd.Token(n)[0]) MsgWinPut(GetMsgText(cmd.Token(n)));
	} else {
		// Without a keyword the texts begin one token earlier. An empty token is skipped and makes
		// no row.
		for (int n = 1; n <= 5; ++n)
			if (cmd.Token(n)[0]) MsgWinPut(cmd.Token(n));
	}
	return 1;
}

int CMsgCmd::Wait()
{
	return MsgWinIsBusy();
}

void StartMsgProcess()
{
	StartProcess("P_MSG", P_MSG_SIZE, &MSG_HOOKS, &MsgStartProc, 4, nullptr, 0);
}

CSectionCmd* MsgFindCmd(CmdDat* pCmd)
{
	if (IsMsgLine(*pCmd)) return &gMsgCmd;
	if (IsMenuLine(*pCmd)) return &gMenuCmd;
	return nullptr;
}

CSectionVar* MsgFindVar(const char* pName)
{
	return gMenuVar.Find(pName);
}

const char* GetMsgText(const char* pWord)
{
	return ScrIsWord(pWord, "NULL") ? "" : MsgDbGet(ScrReadInt(pWord));
}

void MsgWinCreate()
{
	gMsgWin = MsgWin{};
	gMsgWin.nTyped = -1;
	if (!CreateScreenSprites(MSGWIN_SPRITES, gMsgWin.apSprite, MSGSPR_NUM, MSGWIN_LAYER)) return;
	gMsgWin.pTcb = CreateTask(&MsgWinPollProc, MSGWIN_TASK_LEVEL);
	gMsgWin.cHome = MakeProcessRef(GOS.GetContext());
	if (!gMsgWin.pTcb) {
		// With pTcb null the window counts as not made, so nothing later would release these
		// sprites.
		ReleaseScreenSprites(gMsgWin.apSprite, MSGSPR_NUM);
		return;
	}
	MsgWinHide();
}

void MsgWinOpen()
{
	MsgWinShow();
}

void MsgWinShow()
{
	if (!HasWindow()) return;
	GosClearText();
	SetSpriteHidden(Sprite(MSGSPR_WINDOW), false);
	CScreenSprite* pCursor = Sprite(MSGSPR_CURSOR);
	pCursor->cPrm.x = MSGWIN_CURSOR_X;
	pCursor->cPrm.y = MSGWIN_CURSOR_Y;
	SetSpriteHidden(pCursor, true);
	// Starts a fresh page. The queue is left alone, so lines already waiting are printed on it.
	gMsgWin.nTyped = -1;
	gMsgWin.nLine = 0;
	gMsgWin.nTypedWidth = 0;
}

void MsgWinClose()
{
	if (!HasWindow()) return;
	// Makes the script wait for the key even when the queue has run empty.
	gMsgWin.bBusy = 1;
	SetSpriteHidden(Sprite(MSGSPR_CURSOR), false);
	// Replaces whatever step is running. Lines still queued are dropped by MsgWinHide once the key
	// comes.
	gMsgWin.pTcb->pPool->ChangeTask(gMsgWin.pTcb, &MsgWinCloseWaitProc);
}

void MsgWinPut(const char* pText)
{
	MsgQueue& q = gMsgWin.cQueue;
	// With the head at 0 and the tail at 8 the next index wraps to 0, the head, and the line is
	// refused; slot 8 stays free so that full and empty differ.
	const int32_t nNext = (q.nTail + 1) % MSGWIN_QUEUE_MAX;
	if (!HasWindow() || nNext == q.nHead) {
		GOS_ASSERT(!"message window: no window, or the queue is full");
		ScrReportRefusedLine();
		return;
	}
	CopySjisText(q.aText[q.nTail], MSGWIN_TEXT_SZ, pText);
	q.nTail = nNext;
	gMsgWin.bBusy = 1;
}

const char* MsgWinTake()
{
	MsgQueue& q = gMsgWin.cQueue;
	if (q.nHead == q.nTail) return nullptr;
	// Points into the ring. MsgWinPut cannot reach this slot before the next take or a reset, as
	// it counts as the free one.
	const char* pText = q.aText[q.nHead];
	q.nHead = (q.nHead + 1) % MSGWIN_QUEUE_MAX;
	return pText;
}

void MsgWinResetQueue()
{
	gMsgWin.cQueue.nHead = 0;
	gMsgWin.cQueue.nTail = 0;
}

int32_t MsgWinIsBusy()
{
	return gMsgWin.bBusy;
}

int32_t MsgWinIsWaitingKey()
{
	// The task belongs to P_MSG, so the process is checked before pFunc is read through pTcb.
	if (!HasWindow() || !ResolveProcessRef(gMsgWin.cHome)) return 0;
	const TaskFunc pStep = gMsgWin.pTcb->pFunc;
	return pStep == &MsgWinWaitKeyProc || pStep == &MsgWinCloseWaitProc;
}

void MsgWinHide()
{
	if (!HasWindow()) return;
	SetLinesHidden(true);
	SetSpriteHidden(Sprite(MSGSPR_WINDOW), true);
	SetSpriteHidden(Sprite(MSGSPR_CURSOR), true);
	// A page cut off in its scroll goes too.
	CScreenSprite* pPage = Sprite(MSGSPR_PAGE);
	SetSpriteHidden(pPage, true);
	pPage->cPrm.v = 0;
	GosClearText();
	MsgWinResetQueue();
	// Lets a script that waits on "CLOSE" go on.
	gMsgWin.bBusy = 0;
}

int MsgWinPrintLine(const char* pText)
{
	// A fourth line does not fit: nLine goes from 3 to 4, is set back to 0, and nothing is drawn.
	// The same text then becomes row 0 after the scroll.
	if (++gMsgWin.nLine > MSGWIN_LINE_MAX) {
		gMsgWin.nLine = 0;
		return 0;
	}
	const int nRow = gMsgWin.nLine - 1;
	GosBeginText();
	gMsgWin.anWidth[nRow] = GosGetTextExtent(pText).nWidth;
	CCodedLine(MSGWIN_TEXT_X, MSGWIN_LINE_H * nRow).Draw(pText);
	GosEndText(MSGWIN_TEXT_BANK);
	CScreenSprite* pLine = Sprite(MSGSPR_LINE0 + nRow);
	// Width 0 before the sprite is shown, or the line would be seen at once instead of being
	// typed.
	pLine->cPrm.w = 0;
	SetSpriteHidden(pLine, false);
	gMsgWin.nTypedWidth = 0;
	if (gMsgWin.nTyped < MSGWIN_LINE_MAX - 1) ++gMsgWin.nTyped;
	return 1;
}

void MsgWinPollProc(TCB* pTcb)
{
	const char* pText = MsgWinTake();
	if (!pText) {
		// The reveal step comes back here when its line is done, so busy drops after the last line
		// is out and not when it leaves the queue.
		gMsgWin.bBusy = 0;
		return;
	}
	// Kept outside the ring because a text that meets a full page is needed again after the key
	// wait and the scroll.
	CopyText(gMsgWin.szCurrent, sizeof(gMsgWin.szCurrent), pText);
	pTcb->pPool->ChangeTask(pTcb, &MsgWinPrintProc);
}

void MsgWinPrintProc(TCB* pTcb)
{
	if (MsgWinPrintLine(gMsgWin.szCurrent)) {
		// Brings back the rows that the key wait hid for the scroll.
		SetLinesHidden(false);
		SetSpriteHidden(Sprite(MSGSPR_CURSOR), true);
		pTcb->pPool->ChangeTask(pTcb, &MsgWinRevealProc);
	} else {
		SetSpriteHidden(Sprite(MSGSPR_CURSOR), false);
		pTcb->pPool->ChangeTask(pTcb, &MsgWinWaitKeyProc);
	}
}

void MsgWinRevealProc(TCB* pTcb)
{
	// The count runs on from line to line, so the first step of a line comes after 1 to 4 calls.
	if (++gMsgWin.nTypeCount % MSGWIN_TYPE_FRAMES) return;
	const int nRow = gMsgWin.nTyped;
	if (nRow < 0) {  // the window was opened again under the line
		pTcb->pPool->ChangeTask(pTcb, &MsgWinPollProc);
		return;
	}
	gDSound.Play(SE_BLIP);
	const int32_t nFull = gMsgWin.anWidth[nRow];
	// Puts the count past the end of the line, so holding C finishes it in this step.
	if (gInputMap.IsHoldC()) gMsgWin.nTypedWidth = nFull / MSGWIN_CHAR_W + 1;
	gMsgWin.nTypedWidth += MSGWIN_TYPE_STEP;
	int32_t nWidth = gMsgWin.nTypedWidth * MSGWIN_CHAR_W;
	if (nWidth > nFull + 2) {
		nWidth = nFull + 2;
		pTcb->pPool->ChangeTask(pTcb, &MsgWinPollProc);
	}
	Sprite(MSGSPR_LINE0 + nRow)->cPrm.w = (uint16_t)nWidth;
}

void MsgWinWaitKeyProc(TCB* pTcb)
{
	if (!IsKeyPressed()) {
		AnimateCursor(MORE_CURSOR);
		return;
	}
	// The page sprite takes over from the three line sprites, so that the text moves as one block.
	SetSpriteHidden(Sprite(MSGSPR_PAGE), false);
	SetLinesHidden(true);
	GosClearText();
	pTcb->pPool->ChangeTask(pTcb, &MsgWinScrollProc);
}

void MsgWinScrollProc(TCB* pTcb)
{
	CScreenSprite* pPage = Sprite(MSGSPR_PAGE);
	// Raising v moves the picture up. The 40 pixels take 40 calls, or 20 with C held.
	pPage->cPrm.v += gInputMap.IsHoldC() ? 2 : 1;
	if (pPage->cPrm.v < MSGWIN_SCROLL_H) return;
	pPage->cPrm.v = 0;
	SetSpriteHidden(pPage, true);
	GosClearText();
	// Typing starts at row 0 again; nLine went back to 0 when the full page refused the text.
	gMsgWin.nTyped = -1;
	SetSpriteHidden(Sprite(MSGSPR_CURSOR), false);
	pTcb->pPool->ChangeTask(pTcb, &MsgWinPrintProc);
}

void MsgWinCloseWaitProc(TCB* pTcb)
{
	if (!IsKeyPressed()) {
		AnimateCursor(END_CURSOR);
		return;
	}
	MsgWinHide();
	// The task is kept, so the window can be opened again without MsgWinCreate.
	pTcb->pPool->ChangeTask(pTcb, &MsgWinPollProc);
}
