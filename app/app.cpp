#include "app/app.h"

#include "libimgp/copypixels.h"
#include "libimgp/dibimage.h"
#include "libimgp/mat44.h"
#include "libimgp/render3d.h"
#include "platform/window.h"
#include "app/p_app.h"
#include "scene/option.h"
#include "scene/scenemgr.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gamedata/savefile.h"
#include "system/gos.h"
#include "system/msgdb.h"
#include "system/process.h"
#include "system/screeneffect.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/util/dbgprintf.h"

namespace {

int gnFps = APP_FPS_DEFAULT;
bool gbTimerOn = false;
bool gbHaveFirstTick = false;
uint64_t gnFirstTick = 0;   // origin of the current rate
uint64_t gnLastTick = 0;
uint32_t gnBaseFrames = 0;  // target at the origin, so a rate change keeps the count
uint32_t gnTargetFrames = 0;
uint32_t gnDoneFrames = 0;

CDibImage gPresentImage;
bool gbPresentBehind = false;  // a frame drawn without painting is copied when asked for
bool gbPaintWindow = true;
int gbMoveTracking = 1;
int gnPlacedX = 0;  // where PlaceAppWindow put the client area
int gnPlacedY = 0;
bool gbMusicWasPlaying = false;

// START or a request of the options window swaps the scenes and the options.
void ToggleOptionWindow()
{
	gDSound.Play(SE_BLIP_DOWN);
	gAPPWORK.bOption = 0;
	if (IsProcessPaused("P_SCENE")) {
		PauseProcess("P_OPTION");
		HideProcess("P_OPTION");
		ShowProcess("P_SCENE");
		ResumeProcess("P_SCENE");
	} else {
		HideProcess("P_SCENE");
		PauseProcess("P_SCENE");
		ResumeProcess("P_OPTION");
		ShowProcess("P_OPTION");
	}
}

}  // namespace

void FrameTimerProc(uint64_t nTime)
{
	if (!gbHaveFirstTick) {
		gbHaveFirstTick = true;
		gnFirstTick = nTime;
	}
	gnLastTick = nTime;
	gnTargetFrames = gnBaseFrames + (uint32_t)(((nTime - gnFirstTick) * (uint64_t)gnFps) / 1000u);
}

void StartFrameTimer()
{
	gbTimerOn = true;
}

void StopFrameTimer()
{
	gbTimerOn = false;
}

void SyncFrameCount()
{
	gnDoneFrames = gnTargetFrames;
}

void SetFps(int nFps)
{
	if (nFps < 1) nFps = 1;
	if (nFps > 1000) nFps = 1000;
	if (gbHaveFirstTick) {
		gnBaseFrames = gnTargetFrames;
		gnFirstTick = gnLastTick;
	}
	gnFps = nFps;
}

int GetFps()
{
	return gnFps;
}

uint32_t GetFramePeriod()
{
	return 1000u / (uint32_t)gnFps;
}

uint32_t GetTargetFrames()
{
	return gnTargetFrames;
}

uint32_t GetDoneFrames()
{
	return gnDoneFrames;
}

bool IsFrameTimerOn()
{
	return gbTimerOn;
}

void ResetFrameCounts()
{
	gnFps = APP_FPS_DEFAULT;
	gbHaveFirstTick = false;
	gnFirstTick = gnLastTick = 0;
	gnBaseFrames = gnTargetFrames = gnDoneFrames = 0;
}

void AppStep()
{
	if (!(gnTargetFrames > gnDoneFrames)) return;
	// More than a second behind: skip the backlog rather than never draw.
	if (gnTargetFrames - gnDoneFrames > (uint32_t)gnFps) gnDoneFrames = gnTargetFrames - 1;
	AppUpdate();
	++gnDoneFrames;
	if (gnDoneFrames == gnTargetFrames) AppDraw();
}

CDibImage* GetPresentImage()
{
	if (gbPresentBehind) CopyPixelsTo32(GetScreen(), &gPresentImage);
	gbPresentBehind = false;
	return &gPresentImage;
}

void AppInit()
{
	GosInit(APP_SCREEN_W, APP_SCREEN_H);
	Mat44 cProjection;
	MatPerspective(&cProjection, RENDER_NEAR, RENDER_FAR, RENDER_FOV);
	GetRender3D()->SetProjection(&cProjection);
	gPresentImage.Create(APP_SCREEN_W, APP_SCREEN_H, 32);
	InitSceneMgr();
	RemoveAbandonedSaves();
	LoadOptData();
	OpenOptionWindow();
	MsgDbOpen();
	StartAppProcess();
}

void AppExit()
{
	MsgDbClose();
	if (!SaveOptData()) DbgPrintf("%s : オプションを保存できませんでした\n", OPTDATA_FILE);
	GosTerm();
}

void AppDraw()
{
	GosDraw();
	// Only a draw changes the screen: a headless run copies the frames it takes shots of.
	gbPresentBehind = !gbPaintWindow;
	if (!gbPaintWindow) return;
	int nTop = 0, nBottom = 0;
	CopyChangedPixelsTo32(GetScreen(), &gPresentImage, &nTop, &nBottom);
	gPresentImage.Present(nTop, nBottom);
}

void SetWindowPainting(bool bPaint)
{
	gbPaintWindow = bPaint;
}

// The move that placing the window causes is not tracked; SDL may leave its
// event out, so only a move to the place it was put at is taken for it.
void TrackAppWindowMove(int x, int y)
{
	if (gbMoveTracking || x != gnPlacedX || y != gnPlacedY) {
		int w = 0, h = 0;
		PlatformWindowGetClientRect(nullptr, nullptr, &w, &h);
		// The client area's centre, so the window reopens where it was.
		gOPTDATA.WinX = x + w / 2 - 80;
		gOPTDATA.WinY = y + h / 2 - 60;
	}
	gbMoveTracking = 1;
}

void PlaceAppWindow(int x, int y, int w, int h)
{
	gbMoveTracking = 0;
	if (w == -1 && h == -1)
		PlatformWindowFillScreen();
	else
		PlatformWindowPlace(x, y, w, h);
	PlatformWindowGetClientRect(&gnPlacedX, &gnPlacedY, nullptr, nullptr);
}

void SetAppTitle(const char* pText)
{
	PlatformWindowSetCaption(pText);
}

void AppUpdate()
{
	GosUpdate();
	if (gAPPWORK.bOption || gInputMap.IsTriggerStart()) ToggleOptionWindow();
	if (gAPPWORK.bReset) {
		gAPPWORK.bReset = 0;
		KillProcess("P_SCENE", 0);
		// Every slot off, not only the colour: the scene cut off may have left
		// a fade, a mosaic or a wave over the logo that comes next.
		ClearEffects();
		SetEffectNone();
		StartSceneProcess();
		gDSound.StopAll();
		gBgm.Stop();
	}
}

// Music stopped by losing the focus plays again when it comes back.
void AppActivate(int bActive)
{
	if (bActive) {
		if (gbMusicWasPlaying) gBgm.Play(true);
		gbMusicWasPlaying = false;
		return;
	}
	gbMusicWasPlaying = gBgm.IsPlaying();
	gBgm.Stop();
}
