#include "platform/window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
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
std::vector<uint32_t> gShown;  // the frame last presented, rows packed
int gnShownW = 0;
int gnShownH = 0;
bool gbShownStale = true;  // the client area may not show it

void DropStretchSurface()
{
	if (gpStretch) SDL_FreeSurface(gpStretch);
	gpStretch = nullptr;
}

void ForgetShownFrame()
{
	gShown.clear();
	gnShownW = gnShownH = 0;
	gbShownStale = true;
}

// The client area's coordinate nearest to nClient along one axis of the
// desktop at which the whole window, its borders included, lies on the
// desktop; a window larger than the desktop starts at its start.
int KeptOnDesktop(int nClient, int nClientSize, int nBorderBefore, int nBorderAfter, int nDesktopStart,
	int nDesktopSize)
{
	const int nOuter = nBorderBefore + nClientSize + nBorderAfter;
	const int nOuterStart = std::max(std::min(nClient - nBorderBefore, nDesktopStart + nDesktopSize - nOuter),
		nDesktopStart);
	return nOuterStart + nBorderBefore;
}

SDL_Rect DesktopBounds()
{
	SDL_Rect rect{0, 0, 640, 480};
	SDL_GetDisplayBounds(0, &rect);
	return rect;
}

struct WindowBorders {
	int nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
};

WindowBorders GetBorders()
{
	WindowBorders b;
	SDL_GetWindowBordersSize(gpWindow, &b.nTop, &b.nLeft, &b.nBottom, &b.nRight);
	return b;
}

// Puts the client area at x, y, or as near as the whole window lies on the desktop.
void PlaceOnDesktop(int x, int y, int nClientW, int nClientH)
{
	const SDL_Rect desktop = DesktopBounds();
	const WindowBorders b = GetBorders();
	SDL_SetWindowPosition(gpWindow, KeptOnDesktop(x, nClientW, b.nLeft, b.nRight, desktop.x, desktop.w),
		KeptOnDesktop(y, nClientH, b.nTop, b.nBottom, desktop.y, desktop.h));
}

bool IsSoftwareRasterizer(const char* pRenderer)
{
	return std::strstr(pRenderer, "llvmpipe") || std::strstr(pRenderer, "softpipe") ||
		std::strstr(pRenderer, "Software");
}

// True when OpenGL draws on a graphics processor. SDL presents a window's
// surface through OpenGL when it can, which a software rasterizer makes far
// dearer than the window system's own framebuffer.
bool HasGpuOpenGl()
{
	SDL_Window* pProbe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
	if (!pProbe) return false;
	bool bGpu = false;
	if (SDL_GLContext context = SDL_GL_CreateContext(pProbe)) {
		typedef const GLubyte*(APIENTRY * GetStringProc)(GLenum);
		const auto pGetString = reinterpret_cast<GetStringProc>(SDL_GL_GetProcAddress("glGetString"));
		const GLubyte* pRenderer = pGetString ? pGetString(GL_RENDERER) : nullptr;
		bGpu = pRenderer && !IsSoftwareRasterizer(reinterpret_cast<const char*>(pRenderer));
		SDL_GL_DeleteContext(context);
	}
	SDL_DestroyWindow(pProbe);
	return bGpu;
}

// Nearest neighbour from the shown frame onto the whole stretch surface.
void StretchShownFrame()
{
	const int nDstW = gpStretch->w, nDstH = gpStretch->h;
	if ((int)gStretchColumns.size() != nDstW || gnStretchSrcW != gnShownW) {
		gStretchColumns.resize((size_t)nDstW);
		for (int x = 0; x < nDstW; ++x) gStretchColumns[x] = (int)((int64_t)x * gnShownW / nDstW);
		gnStretchSrcW = gnShownW;
	}
	const int* srcX = gStretchColumns.data();
	uint8_t* pRows = static_cast<uint8_t*>(gpStretch->pixels);
	const size_t nPitch = (size_t)gpStretch->pitch;
	int nLastSy = -1;
	for (int y = 0; y < nDstH; ++y) {
		uint32_t* pDst = reinterpret_cast<uint32_t*>(pRows + (size_t)y * nPitch);
		const int sy = (int)((int64_t)y * gnShownH / nDstH);
		if (sy == nLastSy) {
			std::memcpy(pDst, pRows + (size_t)(y - 1) * nPitch, (size_t)nDstW * 4);
			continue;
		}
		nLastSy = sy;
		const uint32_t* pSrc = gShown.data() + (size_t)sy * gnShownW;
		for (int x = 0; x < nDstW; ++x) pDst[x] = pSrc[srcX[x]] & 0x00FFFFFFu;
	}
}

// Paints the shown frame over the whole client area.
void PaintShownFrame()
{
	if (!gpWindow || gShown.empty()) return;
	SDL_Surface* pTarget = SDL_GetWindowSurface(gpWindow);
	if (!pTarget || pTarget->w <= 0 || pTarget->h <= 0) return;
	if (!gpStretch || gpStretch->w != pTarget->w || gpStretch->h != pTarget->h) {
		DropStretchSurface();
		gpStretch = SDL_CreateRGBSurfaceWithFormat(0, pTarget->w, pTarget->h, 32, SDL_PIXELFORMAT_RGB888);
		if (!gpStretch) return;
	}
	StretchShownFrame();
	SDL_BlitSurface(gpStretch, nullptr, pTarget, nullptr);
	gbShownStale = SDL_UpdateWindowSurface(gpWindow) != 0;
}

}  // namespace

bool PlatformVideoInit()
{
	SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
	if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
		PlatformDebugOutput((std::string("SDL video: ") + SDL_GetError() + "\n").c_str());
		return false;
	}
	if (!PlatformIsHeadless() && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) && !HasGpuOpenGl())
		SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

bool PlatformFoundNoDisplay()
{
	if (!PlatformIsHeadless()) return false;
	const char* pDriver = SDL_GetCurrentVideoDriver();
	const char* pNamed = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the variable, a list split at commas
	if (!pDriver || !pNamed) return true;
	std::string named = pNamed;
	for (size_t nAt = 0; nAt <= named.size();) {
		const size_t nEnd = std::min(named.find(',', nAt), named.size());
		if (SDL_strcasecmp(named.substr(nAt, nEnd - nAt).c_str(), pDriver) == 0) return false;
		nAt = nEnd + 1;
	}
	return true;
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
	// The whole window centred.
	const SDL_Rect desktop = DesktopBounds();
	const WindowBorders b = GetBorders();
	PlaceOnDesktop(desktop.x + (desktop.w - b.nLeft - nClientW - b.nRight) / 2 + b.nLeft,
		desktop.y + (desktop.h - b.nTop - nClientH - b.nBottom) / 2 + b.nTop, nClientW, nClientH);
	return true;
}

void PlatformWindowDestroy()
{
	PlatformSetInputWindow(nullptr);
	DropStretchSurface();
	ForgetShownFrame();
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

std::string PlatformWindowGetCaption()
{
	std::string caption;
	if (gpWindow) PlatformUtf8ToSjis(SDL_GetWindowTitle(gpWindow), &caption);
	return caption;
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
	PlaceOnDesktop(x, y, nClientW, nClientH);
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
	const SDL_Rect rect = DesktopBounds();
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
		case SDL_WINDOWEVENT_EXPOSED:
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			PaintShownFrame();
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
	const size_t nRowBytes = (size_t)nWidth * 4;
	bool bChanged = gbShownStale || nWidth != gnShownW || nHeight != gnShownH;
	if (bChanged) {
		gShown.resize((size_t)nWidth * (size_t)nHeight);
		gnShownW = nWidth;
		gnShownH = nHeight;
	}
	for (int y = 0; y < nHeight; ++y) {
		const uint8_t* pSrc = reinterpret_cast<const uint8_t*>(pPixels) + (size_t)y * nPitch;
		uint32_t* pShown = gShown.data() + (size_t)y * nWidth;
		if (std::memcmp(pShown, pSrc, nRowBytes) == 0) continue;
		std::memcpy(pShown, pSrc, nRowBytes);
		bChanged = true;
	}
	if (bChanged) PaintShownFrame();
}
