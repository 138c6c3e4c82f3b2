#include "platform/window.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/debugout.h"
#include "platform/mouse.h"
#include "platform/textcode.h"

namespace {

SDL_Window* gpWindow = nullptr;
SDL_Surface* gpStretch = nullptr;  // client-sized XRGB8888 frame
std::vector<int> gStretchColumns;  // the source column of every client column
int gnStretchSrcW = 0;

void DropStretchSurface()
{
	if (gpStretch) SDL_FreeSurface(gpStretch);
	gpStretch = nullptr;
}

// Centre of the screen, signed, and never above or left of it.
int CentredCoordinate(int nScreen, int nOuter, int nBorderBefore)
{
	int n = (nScreen - nOuter) / 2;
	if (n < 0) n = 0;
	return n + nBorderBefore;
}

}  // namespace

bool PlatformVideoInit()
{
	SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
	if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
		PlatformDebugOutput((std::string("SDL video: ") + SDL_GetError() + "\n").c_str());
		return false;
	}
	// A pad is optional: without one the game plays from the keyboard.
	if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
		PlatformDebugOutput((std::string("SDL joystick: ") + SDL_GetError() + "\n").c_str());
	return true;
}

void PlatformVideoTerm()
{
	PlatformWindowDestroy();
	SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
}

bool PlatformIsHeadless()
{
	const char* pDriver = SDL_GetCurrentVideoDriver();
	return !pDriver || std::strcmp(pDriver, "dummy") == 0 || std::strcmp(pDriver, "offscreen") == 0;
}

bool PlatformWindowCreate(const char* pCaption, int nClientW, int nClientH)
{
	const std::string caption = PlatformSjisToUtf8(pCaption);
	gpWindow = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, nClientW,
		nClientH, SDL_WINDOW_HIDDEN);
	if (!gpWindow) {
		PlatformDebugOutput((std::string("SDL window: ") + SDL_GetError() + "\n").c_str());
		return false;
	}
	PlatformSetInputWindow(gpWindow);
	int nScreenW = 0, nScreenH = 0;
	PlatformGetScreenSize(&nScreenW, &nScreenH);
	int nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
	SDL_GetWindowBordersSize(gpWindow, &nTop, &nLeft, &nBottom, &nRight);
	SDL_SetWindowPosition(gpWindow, CentredCoordinate(nScreenW, nClientW + nLeft + nRight, nLeft),
		CentredCoordinate(nScreenH, nClientH + nTop + nBottom, nTop));
	return true;
}

void PlatformWindowDestroy()
{
	PlatformSetInputWindow(nullptr);
	DropStretchSurface();
	if (gpWindow) SDL_DestroyWindow(gpWindow);
	gpWindow = nullptr;
}

bool PlatformWindowExists()
{
	return gpWindow != nullptr;
}

void PlatformWindowShow()
{
	if (gpWindow) SDL_ShowWindow(gpWindow);
}

void PlatformWindowSetCaption(const char* pCaption)
{
	if (gpWindow) SDL_SetWindowTitle(gpWindow, PlatformSjisToUtf8(pCaption).c_str());
}

void PlatformWindowFillScreen()
{
	if (gpWindow) SDL_SetWindowFullscreen(gpWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PlatformWindowPlace(int x, int y, int nClientW, int nClientH)
{
	if (!gpWindow) return;
	SDL_SetWindowFullscreen(gpWindow, 0);
	SDL_SetWindowSize(gpWindow, nClientW, nClientH);
	SDL_SetWindowPosition(gpWindow, x, y);
}

void PlatformWindowGetClientRect(int* pX, int* pY, int* pW, int* pH)
{
	int x = 0, y = 0, w = 0, h = 0;
	if (gpWindow) {
		SDL_GetWindowPosition(gpWindow, &x, &y);
		SDL_GetWindowSize(gpWindow, &w, &h);
		if (SDL_GetWindowFlags(gpWindow) & SDL_WINDOW_MINIMIZED) w = h = 0;
	}
	if (pX) *pX = x;
	if (pY) *pY = y;
	if (pW) *pW = w;
	if (pH) *pH = h;
}

void PlatformGetScreenSize(int* pW, int* pH)
{
	SDL_Rect rect{0, 0, 640, 480};
	SDL_GetDisplayBounds(0, &rect);
	*pW = rect.w;
	*pH = rect.h;
}

void* PlatformWindowHandle()
{
	return gpWindow;
}

bool PlatformPollEvent(PlatformEvent* pEvent)
{
	SDL_Event event;
	pEvent->type = PLATFORM_EVENT_NONE;
	pEvent->x = pEvent->y = 0;
	if (!SDL_PollEvent(&event)) return false;
	if (event.type == SDL_QUIT) {
		pEvent->type = PLATFORM_EVENT_CLOSE;
	} else if (event.type == SDL_WINDOWEVENT) {
		switch (event.window.event) {
		case SDL_WINDOWEVENT_CLOSE:
			pEvent->type = PLATFORM_EVENT_CLOSE;
			break;
		case SDL_WINDOWEVENT_FOCUS_GAINED:
			pEvent->type = PLATFORM_EVENT_ACTIVATE;
			break;
		case SDL_WINDOWEVENT_FOCUS_LOST:
			pEvent->type = PLATFORM_EVENT_DEACTIVATE;
			break;
		case SDL_WINDOWEVENT_MOVED:
			pEvent->type = PLATFORM_EVENT_MOVE;
			pEvent->x = event.window.data1;
			pEvent->y = event.window.data2;
			break;
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			DropStretchSurface();
			break;
		default:
			break;
		}
	}
	return true;
}

void PlatformWaitEvent(uint32_t nTimeoutMs)
{
	SDL_WaitEventTimeout(nullptr, (int)nTimeoutMs);
}

void PlatformPresent(const uint32_t* pPixels, int nWidth, int nHeight, int nPitch)
{
	if (!gpWindow || nWidth <= 0 || nHeight <= 0) return;
	SDL_Surface* pTarget = SDL_GetWindowSurface(gpWindow);
	if (!pTarget || pTarget->w <= 0 || pTarget->h <= 0) return;
	if (!gpStretch || gpStretch->w != pTarget->w || gpStretch->h != pTarget->h) {
		DropStretchSurface();
		gpStretch = SDL_CreateRGBSurfaceWithFormat(0, pTarget->w, pTarget->h, 32, SDL_PIXELFORMAT_RGB888);
		if (!gpStretch) return;
	}
	const int nDstW = gpStretch->w, nDstH = gpStretch->h;
	if ((int)gStretchColumns.size() != nDstW || gnStretchSrcW != nWidth) {
		gStretchColumns.resize((size_t)nDstW);
		for (int x = 0; x < nDstW; ++x) gStretchColumns[x] = (int)((int64_t)x * nWidth / nDstW);
		gnStretchSrcW = nWidth;
	}
	const int* srcX = gStretchColumns.data();
	for (int y = 0; y < nDstH; ++y) {
		const int sy = (int)((int64_t)y * nHeight / nDstH);
		const uint32_t* pSrc = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pPixels) + (size_t)sy * nPitch);
		uint32_t* pDst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(gpStretch->pixels) + (size_t)y * gpStretch->pitch);
		for (int x = 0; x < nDstW; ++x) pDst[x] = pSrc[srcX[x]] & 0x00FFFFFFu;
	}
	SDL_BlitSurface(gpStretch, nullptr, pTarget, nullptr);
	SDL_UpdateWindowSurface(gpWindow);
}
