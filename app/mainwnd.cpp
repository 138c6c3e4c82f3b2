#include "app/mainwnd.h"

#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "system/gamedata/appwork.h"
#include "system/util/cmdline.h"
#include "system/util/dbgheap.h"
#include "system/util/textcopy.h"

const char* const APP_NAME = "ヴェルノア";

namespace {

int gbActive = 0;
bool gbCloseRequest = false;
uint64_t gnNextTick = 0;

void OnToken(int, const char* pToken, void*)
{
	if (std::strcmp(pToken, "EDIT") == 0) gAPPWORK.bEdit = 1;
	if (std::strcmp(pToken, "EDITVISIBLE") == 0) gAPPWORK.bEditVisible = 1;
}

void OnActivate(int bActive)
{
	gbActive = bActive;
	if (bActive) SyncFrameCount();
	AppActivate(bActive);
}

void OnDestroy()
{
	StopFrameTimer();
	AppExit();
	PlatformWindowDestroy();
}

void MainWndProc(const PlatformEvent& event)
{
	switch (event.type) {
	case PLATFORM_EVENT_CLOSE:
		OnDestroy();
		break;
	case PLATFORM_EVENT_MOVE:
		TrackAppWindowMove(event.x, event.y);
		break;
	case PLATFORM_EVENT_ACTIVATE:
		OnActivate(1);
		break;
	case PLATFORM_EVENT_DEACTIVATE:
		OnActivate(0);
		break;
	case PLATFORM_EVENT_NONE:
		break;
	}
}

// Inactive, the game has nothing to run but its window's events: a look at
// them this often brings it back soon enough, without a wake-up a frame.
constexpr uint32_t INACTIVE_WAIT_MS = 50;

// Sleeps while there is nothing to run: until the next tick or an event.
void WaitForWork()
{
	const uint64_t nNow = PlatformGetMilliseconds();
	if (!gbActive) PlatformWaitEvent(INACTIVE_WAIT_MS);
	else if (gnNextTick > nNow) PlatformWaitEvent((uint32_t)(gnNextTick - nNow));
}

}  // namespace

void ParseCommandLine(const char* pCmdLine)
{
	if (!pCmdLine) return;
	char text[4096];
	CopyText(text, sizeof(text), pCmdLine);
	SplitCommandLine(text, &OnToken, nullptr);
}

int CreateAppWindow(int nClientW, int nClientH, const char* pCaption)
{
	return PlatformWindowCreate(pCaption, nClientW, nClientH) ? 1 : 0;
}

void CloseAppWindow()
{
	gbCloseRequest = true;
}

int PumpMessage()
{
	PlatformEvent event;
	if (gbCloseRequest) {
		gbCloseRequest = false;
		MainWndProc(PlatformEvent{PLATFORM_EVENT_CLOSE, 0, 0});
	} else if (PlatformPollEvent(&event)) {
		MainWndProc(event);
	} else if (IsFrameTimerOn()) {
		const uint64_t nNow = PlatformGetMilliseconds();
		if (nNow >= gnNextTick) {
			FrameTimerProc(nNow);
			gnNextTick = nNow + GetFramePeriod();
		}
	}
	return PlatformWindowExists() ? 1 : 0;
}

int AppMain(const char* pCmdLine)
{
	DbgEnableLeakCheck();
	ParseCommandLine(pCmdLine);
	if (!PlatformVideoInit()) return 1;
	// Shown nowhere, it would run unseen, or wait on a box nobody sees.
	if (PlatformFoundNoDisplay()) {
		std::fputs("vernoa: no display found: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy to run "
			"without one\n", stderr);
		PlatformVideoTerm();
		return 1;
	}
	if (!CreateAppWindow(APP_CLIENT_W, APP_CLIENT_H, APP_NAME)) return 1;
	AppInit();
	PlatformWindowShow();
	StartFrameTimer();
	gnNextTick = PlatformGetMilliseconds();
	// Showing the window makes the application active.
	OnActivate(1);
	while (PumpMessage()) {
		if (gbActive) AppStep();
		if (!gbActive || GetDoneFrames() == GetTargetFrames()) WaitForWork();
	}
	PlatformVideoTerm();
	return 0;
}
