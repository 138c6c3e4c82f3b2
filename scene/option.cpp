/*
 * Builds the options window and turns key presses into changes of gOPTDATA that are applied at
 * once. The start step creates the sprites, then pauses and hides its own process; from then on
 * OptionProc handles the rows and hands over to OptionResetProc while the reset question is open.
 * gOption holds the selection, the animation and the sprites the steps share, so the start step
 * has to run before the others. Closing and resetting are only requested here, through flags in
 * gAPPWORK. ApplyOption puts the stored settings into effect without needing the window's sprites.
 */
#include "scene/option.h"

#include <algorithm>

#include "app/app.h"
#include "scene/framecell.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/util/wrapmod.h"

namespace {

constexpr int OPTION_LEVEL = 3;
constexpr int OPTION_LAYER = 15;
constexpr int OPTION_TOP_LAYER = 16;
// Four steps of 8 frames make a cursor cycle of 32 frames.
constexpr int OPTION_CURSOR_FRAMES = 8;  // frames per step of the row cursor
constexpr int OPTION_CURSOR_STEPS = 4;
constexpr int OPTION_ANSWERS = 2;        // of the reset question: 0 no, 1 yes
// Sizes count from 0, so there is one more of them than the highest size.
constexpr int OPTION_WINSIZES = OPTDATA_WINSIZE_MAX + 1;

constexpr int16_t LABEL_X = 22;
constexpr int16_t CURSOR_X = LABEL_X - 8;
constexpr int16_t BAR_X = 58;
constexpr int16_t MARKER_STEP = 16;
constexpr uint16_t BAR_UNIT = 8;  // pixels per volume step
constexpr int16_t ANSWER_X = 54;
constexpr int16_t ANSWER_STEP = 32;
constexpr int SOUND_SCALE = 5;    // a sound setting on the sound player's scale

// The label of each row: its picture and its line.
struct OptionLabel {
	uint16_t u, v, w;
	int16_t y;
};
constexpr OptionLabel OPTION_LABELS[OPTION_ROW_MAX] = {
	{0, 40, 16, 40}, {0, 48, 32, 56}, {32, 32, 32, 72}, {32, 48, 24, 96}, {16, 40, 52, 104}};

// Heading, five labels, two bars, scale, marker, cursor, answers, highlight.
constexpr int OPTION_SPRITES = 13;
static_assert(OPTION_SPRITES <= P_OPTION_SIZE.nSpriteCount, "the window's sprites fit P_OPTION");

struct OptionWindow {
	int32_t nRow;  // kept while the window is closed
	int32_t nFrame;
	int32_t nStep;  // of the row cursor's animation
	int32_t nAnswer;
	CScreenSprite* pBgmBar;
	CScreenSprite* pSeBar;
	CScreenSprite* pMarker;
	CScreenSprite* pCursor;
	CScreenSprite* pAnswers;
	CScreenSprite* pHighlight;
};
OptionWindow gOption;

CScreenSprite* OptionSprite(uint16_t u, uint16_t v, uint16_t w, int16_t x, int16_t y, int nLayer = OPTION_LAYER,
	bool bShown = true)
{
	return CreateFrameSprite<CScreenSprite>({0, u, v, w, 8}, x, y, bShown ? 0 : SPR_HIDE, nLayer);
}

void ShowBar(CScreenSprite* pBar, int32_t nVolume)
{
	// The width follows the volume, 3 giving 24 pixels; volume 0 hides the bar as well.
	pBar->cPrm.w = (uint16_t)(BAR_UNIT * nVolume);
	SetSpriteHidden(pBar, nVolume == 0);
}

void ShowCursor()
{
	// The animation pictures lie side by side, 8 pixels apart, so step 3 starts at 24.
	gOption.pCursor->cPrm.u = (uint16_t)(8 * gOption.nStep);
	gOption.pCursor->cPrm.y = OPTION_LABELS[gOption.nRow].y;
}

void ShowMarker()
{
	// Size 2 puts the marker at 58 + 32 = 90.
	gOption.pMarker->cPrm.x = (int16_t)(BAR_X + MARKER_STEP * gOPTDATA.WinSize);
}

void ShowResetQuestion(bool bShown)
{
	// The highlight moves even when the question is being hidden; answer 1 puts it at 54 + 32 =
	// 86.
	gOption.pHighlight->cPrm.x = (int16_t)(ANSWER_X + ANSWER_STEP * gOption.nAnswer);
	SetSpriteHidden(gOption.pAnswers, !bShown);
	SetSpriteHidden(gOption.pHighlight, !bShown);
}

// Size 4 fills the screen; the smaller ones keep the client area's centre.
void PlaceWindowForSize(int32_t n)
{
	if (n >= OPTDATA_WINSIZE_MAX) {
		PlaceAppWindow(0, 0, -1, -1);
		return;
	}
	// WinX and WinY are the corner at size 0. Each size adds one screen width and moves the left
	// edge back by half of one: size 1 starts at WinX - APP_SCREEN_W / 2 and is two screens wide,
	// so the centre stays at WinX + APP_SCREEN_W / 2. The height works the same way.
	PlaceAppWindow(gOPTDATA.WinX - APP_SCREEN_W / 2 * n, gOPTDATA.WinY - APP_SCREEN_H / 2 * n, APP_SCREEN_W * (n + 1),
		APP_SCREEN_H * (n + 1));
}

void SetBgmVolume()
{
	// The music player gets a fraction: a setting of 7 becomes 0.7.
	gBgm.SetVolume((float)(gOPTDATA.BgmVolume / 10.0));
}

// LEFT (-1) or RIGHT (1) on the selected row.
void AdjustRow(int nDir)
{
	// The reset and close rows have no case, so LEFT and RIGHT do nothing there and make no sound.
	switch (gOption.nRow) {
	case OPTION_ROW_BGM:
		gDSound.Play(SE_TICK);
		// Volumes stop at both ends, while the window size below wraps around.
		gOPTDATA.BgmVolume = std::clamp(gOPTDATA.BgmVolume + nDir, 0, OPTDATA_VOLUME_MAX);
		SetBgmVolume();
		ShowBar(gOption.pBgmBar, gOPTDATA.BgmVolume);
		break;
	case OPTION_ROW_SE:
		gDSound.Play(SE_TICK);  // at the old volume
		gOPTDATA.SeVolume = std::clamp(gOPTDATA.SeVolume + nDir, 0, OPTDATA_VOLUME_MAX);
		ShowBar(gOption.pSeBar, gOPTDATA.SeVolume);
		// A setting of 6 is passed on as 30; ApplyOption has to use the same scale.
		gDSound.SetVolumeAll(gOPTDATA.SeVolume * SOUND_SCALE);
		break;
	case OPTION_ROW_WINSIZE:
		gDSound.Play(SE_TICK);
		// LEFT from size 0 wraps to the largest size, which fills the screen.
		gOPTDATA.WinSize = WrapMod(gOPTDATA.WinSize + nDir, OPTION_WINSIZES);
		ShowMarker();
		PlaceWindowForSize(gOPTDATA.WinSize);
		break;
	}
}

void CloseResetQuestion(TCB* pTcb)
{
	// The answer itself is left as it was; OptionProc sets it back to 0 when the question is next
	// opened.
	ShowResetQuestion(false);
	pTcb->pPool->ChangeTask(pTcb, &OptionProc);
}

}  // namespace

void OpenOptionWindow()
{
	StartProcess("P_OPTION", P_OPTION_SIZE, nullptr, &OptionStartProc, OPTION_LEVEL, nullptr, 0);
}

void ApplyOption()
{
	SetBgmVolume();
	gDSound.SetVolumeAll(gOPTDATA.SeVolume * SOUND_SCALE);
	PlaceWindowForSize(gOPTDATA.WinSize);
}

void OptionStartProc(TCB* pTcb)
{
	gOption.nRow = OPTION_ROW_BGM;
	gOption.nFrame = 0;
	gOption.nStep = 0;
	gOption.nAnswer = 0;
	OptionSprite(0, 32, 32, 40, 20);
	for (const OptionLabel& cLabel : OPTION_LABELS) OptionSprite(cLabel.u, cLabel.v, cLabel.w, LABEL_X, cLabel.y);
	// Both bars are created with no width; the ShowBar calls that follow give them their real one.
	gOption.pBgmBar = OptionSprite(0, 56, 0, BAR_X, OPTION_LABELS[OPTION_ROW_BGM].y);
	gOption.pSeBar = OptionSprite(0, 56, 0, BAR_X, OPTION_LABELS[OPTION_ROW_SE].y);
	ShowBar(gOption.pBgmBar, gOPTDATA.BgmVolume);
	ShowBar(gOption.pSeBar, gOPTDATA.SeVolume);
	OptionSprite(64, 32, 80, BAR_X, OPTION_LABELS[OPTION_ROW_WINSIZE].y);
	// One layer above the scale, so that the marker is drawn over it.
	gOption.pMarker = OptionSprite(64, 64, 16, BAR_X, OPTION_LABELS[OPTION_ROW_WINSIZE].y, OPTION_TOP_LAYER);
	ShowMarker();
	// The 0 is only a placeholder, as ShowCursor sets the height from the selected row.
	gOption.pCursor = OptionSprite(0, 64, 8, CURSOR_X, 0);
	ShowCursor();
	gOption.pAnswers = OptionSprite(0, 120, 64, ANSWER_X, OPTION_LABELS[OPTION_ROW_RESET].y, OPTION_LAYER, false);
	gOption.pHighlight = OptionSprite(64, 120, 24, ANSWER_X, OPTION_LABELS[OPTION_ROW_RESET].y, OPTION_TOP_LAYER, false);
	// The next step is set before the process is paused, so it goes on in OptionProc when it is
	// resumed and the sprites are created only once.
	pTcb->pPool->ChangeTask(pTcb, &OptionProc);
	PauseProcess(nullptr);
	HideProcess(nullptr);
}

void OptionProc(TCB* pTcb)
{
	// The step advances on every eighth frame and returns to 0 after 3.
	if (++gOption.nFrame % OPTION_CURSOR_FRAMES == 0) gOption.nStep = (gOption.nStep + 1) % OPTION_CURSOR_STEPS;
	if (gInputMap.IsTriggerDown()) {
		gDSound.Play(SE_BLIP);
		gOption.nRow = WrapMod(gOption.nRow + 1, OPTION_ROW_MAX);
	}
	if (gInputMap.IsTriggerUp()) {
		gDSound.Play(SE_BLIP);
		gOption.nRow = WrapMod(gOption.nRow - 1, OPTION_ROW_MAX);
	}
	ShowCursor();
	// The row keys were handled above, so a LEFT or RIGHT in the same frame acts on the newly
	// selected row.
	if (gInputMap.IsTriggerRight()) AdjustRow(1);
	if (gInputMap.IsTriggerLeft()) AdjustRow(-1);
	if (!gInputMap.IsTriggerA()) return;
	if (gOption.nRow == OPTION_ROW_RESET) {
		gDSound.Play(SE_CHIRP);
		// The question always opens on "no", so a second press of A by itself does not reset.
		gOption.nAnswer = 0;
		ShowResetQuestion(true);
		pTcb->pPool->ChangeTask(pTcb, &OptionResetProc);
	} else if (gOption.nRow == OPTION_ROW_CLOSE) {
		gDSound.Play(SE_CHIRP);
		// The step stays OptionProc and the selected row is kept; only the flag asks for the
		// window to be closed.
		gAPPWORK.bOption = 1;
	}
}

void OptionResetProc(TCB* pTcb)
{
	// The frame count goes on, but the cursor's step does not, so the row cursor stands still
	// while the question is open.
	++gOption.nFrame;
	// Tested first, so these buttons win over A in the same frame; they drop the question without
	// a sound.
	if (gInputMap.IsTriggerLS() || gInputMap.IsTriggerRS2()) {
		CloseResetQuestion(pTcb);
		return;
	}
	if (gInputMap.IsTriggerA()) {
		if (gOption.nAnswer == 0) {
			gDSound.Play(SE_BLIP_DOWN);
		} else {
			gDSound.Play(SE_CHIRP);
			// A reset also asks for the window to be closed, hence both flags.
			gAPPWORK.bReset = 1;
			gAPPWORK.bOption = 1;
		}
		// Both answers take this way out, so the window is back in OptionProc with the question
		// hidden when it is next shown.
		CloseResetQuestion(pTcb);
		return;
	}
	if (gInputMap.IsTriggerB()) {
		gDSound.Play(SE_BLIP_DOWN);
		CloseResetQuestion(pTcb);
		return;
	}
	if (gInputMap.IsTriggerRight()) {
		gDSound.Play(SE_TICK);
		// With two answers, RIGHT and LEFT both switch to the other one; pressed in the same frame
		// they cancel out.
		gOption.nAnswer = WrapMod(gOption.nAnswer + 1, OPTION_ANSWERS);
		ShowResetQuestion(true);
	}
	if (gInputMap.IsTriggerLeft()) {
		gDSound.Play(SE_TICK);
		gOption.nAnswer = WrapMod(gOption.nAnswer - 1, OPTION_ANSWERS);
		ShowResetQuestion(true);
	}
}
