#include "platform/mouse.h"

#include <SDL.h>

namespace {

void* gpInputWindow = nullptr;

SDL_Window* UsableWindow(void* pWindow)
{
	return pWindow && SDL_WasInit(SDL_INIT_VIDEO) ? static_cast<SDL_Window*>(pWindow) : nullptr;
}

void ReadSdlCursor(void* pWindow, PlatformCursor* pCursor, void*)
{
	SDL_Window* pSdlWindow = UsableWindow(pWindow);
	if (!pSdlWindow || (SDL_GetWindowFlags(pSdlWindow) & SDL_WINDOW_MINIMIZED)) return;
	SDL_GetWindowSize(pSdlWindow, &pCursor->nClientW, &pCursor->nClientH);
	if (SDL_GetMouseFocus() == pSdlWindow) {
		SDL_GetMouseState(&pCursor->nX, &pCursor->nY);
		return;
	}
	int nWindowX = 0;
	int nWindowY = 0;
	SDL_GetGlobalMouseState(&pCursor->nX, &pCursor->nY);
	SDL_GetWindowPosition(pSdlWindow, &nWindowX, &nWindowY);
	pCursor->nX -= nWindowX;
	pCursor->nY -= nWindowY;
}

PlatformCursorReader gpCursorReader = &ReadSdlCursor;
void* gpCursorUser = nullptr;

}  // namespace

void PlatformSetInputWindow(void* pWindow)
{
	gpInputWindow = pWindow;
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

void PlatformSetCursorReader(PlatformCursorReader pReader, void* pUser)
{
	gpCursorReader = pReader ? pReader : &ReadSdlCursor;
	gpCursorUser = pReader ? pUser : nullptr;
}
