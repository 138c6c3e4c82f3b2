/*
 * Tracks the pointer and held buttons of one window from SDL's events and answers cursor reads
 * from that record. PlatformSetInputWindow installs an event watch, which updates gMouseSeen from
 * events carrying that window's id. Reads go through a replaceable reader; the SDL one uses the
 * recorded point while the pointer is inside and asks the desktop otherwise.
 */
#include "platform/mouse.h"

#include <SDL.h>

namespace {

void* gpInputWindow = nullptr;

// The input window's mouse as its events left it.
struct WindowMouse {
	bool bInside;  // an event placed the pointer in the window since it last left
	int32_t nX;
	int32_t nY;
	uint32_t nButtons;
};

WindowMouse gMouseSeen = {};

SDL_Window* UsableWindow(void* pWindow)
{
	// SDL destroys its windows when video shuts down, so a pointer kept past that counts as no
	// window.
	return pWindow && SDL_WasInit(SDL_INIT_VIDEO) ? static_cast<SDL_Window*>(pWindow) : nullptr;
}

bool IsInputWindow(Uint32 nWindowId)
{
	SDL_Window* pWindow = UsableWindow(gpInputWindow);
	return pWindow && SDL_GetWindowID(pWindow) == nWindowId;
}

void SeePoint(int32_t nX, int32_t nY)
{
	gMouseSeen.bInside = true;
	gMouseSeen.nX = nX;
	gMouseSeen.nY = nY;
}

// Watches every event as it enters the queue.
int WatchMouse(void*, SDL_Event* pEvent)
{
	switch (pEvent->type) {
	case SDL_MOUSEMOTION:
		if (IsInputWindow(pEvent->motion.windowID)) SeePoint(pEvent->motion.x, pEvent->motion.y);
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		if (!IsInputWindow(pEvent->button.windowID)) break;
		SeePoint(pEvent->button.x, pEvent->button.y);
		// SDL_BUTTON turns a button number into its bit: button 3 gives 1 << 2 = 4.
		if (pEvent->type == SDL_MOUSEBUTTONDOWN)
			gMouseSeen.nButtons |= SDL_BUTTON(pEvent->button.button);
		else
			gMouseSeen.nButtons &= ~SDL_BUTTON(pEvent->button.button);
		break;
	case SDL_WINDOWEVENT:
		// Leaving keeps nButtons, so a button held while dragging out of the window still counts
		// as held.
		if (pEvent->window.event == SDL_WINDOWEVENT_LEAVE && IsInputWindow(pEvent->window.windowID))
			gMouseSeen.bInside = false;
		break;
	default:
		break;
	}
	return 0;
}

// In the window the point its events gave; outside, the desktop's pointer.
void ReadSdlCursor(void* pWindow, PlatformCursor* pCursor, void*)
{
	SDL_Window* pSdlWindow = UsableWindow(pWindow);
	if (!pSdlWindow || (SDL_GetWindowFlags(pSdlWindow) & SDL_WINDOW_MINIMIZED)) return;
	SDL_GetWindowSize(pSdlWindow, &pCursor->nClientW, &pCursor->nClientH);
	if (pWindow == gpInputWindow && gMouseSeen.bInside) {
		pCursor->nX = gMouseSeen.nX;
		pCursor->nY = gMouseSeen.nY;
		return;
	}
	int nWindowX = 0;
	int nWindowY = 0;
	SDL_GetGlobalMouseState(&pCursor->nX, &pCursor->nY);
	SDL_GetWindowPosition(pSdlWindow, &nWindowX, &nWindowY);
	// A desktop pointer at 500 with the window at 300 gives 200; left of or above the window the
	// result is negative.
	pCursor->nX -= nWindowX;
	pCursor->nY -= nWindowY;
}

PlatformCursorReader gpCursorReader = &ReadSdlCursor;
void* gpCursorUser = nullptr;

}  // namespace

void PlatformSetInputWindow(void* pWindow)
{
	// Removing the watch first keeps a second call from registering it twice.
	SDL_DelEventWatch(&WatchMouse, nullptr);
	gpInputWindow = pWindow;
	gMouseSeen = {};
	if (UsableWindow(pWindow)) SDL_AddEventWatch(&WatchMouse, nullptr);
}

void* PlatformGetInputWindow()
{
	return gpInputWindow;
}

void PlatformReadCursor(void* pWindow, PlatformCursor* pCursor)
{
	*pCursor = {};
	gpCursorReader(pWindow, pCursor, gpCursorUser);
}

void PlatformMoveCursor(void* pWindow, int32_t nX, int32_t nY)
{
	if (SDL_Window* pSdlWindow = UsableWindow(pWindow)) SDL_WarpMouseInWindow(pSdlWindow, nX, nY);
}

uint32_t PlatformHeldMouseButtons()
{
	return UsableWindow(gpInputWindow) ? gMouseSeen.nButtons : 0;
}

void PlatformSetCursorReader(PlatformCursorReader pReader, void* pUser)
{
	gpCursorReader = pReader ? pReader : &ReadSdlCursor;
	gpCursorUser = pReader ? pUser : nullptr;
}
