#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/debugout.h"
#include "platform/gpucheck.h"
#include "platform/mouse.h"
#include "platform/textcode.h"
#include "platform/x11frame.h"

namespace {

SDL_Window* gpWindow = nullptr;
// The frame last presented: the caller's pixels, which stay while the window lives.
const uint32_t* gpShown = nullptr;
int gnShownW = 0;
int gnShownH = 0;
int gnShownPitch = 0;
bool gbShownStale = true;  // the client area may not show it
// The client area round the frame is black on this surface of this size.
const SDL_Surface* gpBordered = nullptr;
int gnBorderedW = 0;
int gnBorderedH = 0;
// The client area's size at the last paint into the X server's pixels.
int gnX11PaintedW = 0;
int gnX11PaintedH = 0;

void ForgetShownFrame()
{
	gpShown = nullptr;
	gnShownW = gnShownH = gnShownPitch = 0;
	gbShownStale = true;
	gpBordered = nullptr;
	gnX11PaintedW = gnX11PaintedH = 0;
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

constexpr uint32_t XRGB_MASK = 0x00FFFFFFu;
typedef uint32_t Words4 __attribute__((vector_size(16)));

// Pixels x0 to nW - 1 of a row, each s times from pOut[x * s].
void RepeatPixels(const uint32_t* pSrc, int x0, int nW, uint32_t* pOut, int s)
{
	for (int x = x0; x < nW; ++x)
		for (int j = 0; j < s; ++j) pOut[x * s + j] = pSrc[x] & XRGB_MASK;
}

// Three times each: four pixels make three stores of four words.
void TriplePixels(const uint32_t* pSrc, int nW, uint32_t* pOut)
{
	int x = 0;
	for (; x + 4 <= nW; x += 4) {
		Words4 v;
		std::memcpy(&v, pSrc + x, sizeof v);
		v &= XRGB_MASK;
		const Words4 out[3] = {__builtin_shufflevector(v, v, 0, 0, 0, 1), __builtin_shufflevector(v, v, 1, 1, 2, 2),
			__builtin_shufflevector(v, v, 2, 3, 3, 3)};
		std::memcpy(pOut + x * 3, out, sizeof out);
	}
	RepeatPixels(pSrc, x, nW, pOut, 3);
}

// Any number of times each (five and more come here): a pixel's run in stores of four words, the last
// one reaching into the next pixel's, which is written after it; the last
// pixel word by word, so that nothing is written past the row.
void SpreadPixels(const uint32_t* pSrc, int nW, uint32_t* pOut, int s)
{
	for (int x = 0; x + 1 < nW; ++x) {
		const Words4 v = Words4{} + (pSrc[x] & XRGB_MASK);
		for (int j = 0; j < s; j += 4) std::memcpy(pOut + x * s + j, &v, sizeof v);
	}
	RepeatPixels(pSrc, std::max(nW - 1, 0), nW, pOut, s);
}

// A row of the frame into nScale rows of the client area from pDst, each
// pixel nScale times: the rows are written from the frame, not copied.
template <int SCALE>
void ScaleRow(const uint32_t* pSrc, int nW, uint8_t* pDst, size_t nPitch, int nScale)
{
	const int s = SCALE ? SCALE : nScale;
	for (int k = 0; k < s; ++k) {
		uint32_t* pOut = reinterpret_cast<uint32_t*>(pDst + (size_t)k * nPitch);
		if constexpr (SCALE == 3)
			TriplePixels(pSrc, nW, pOut);
		else if constexpr (SCALE == 0)
			SpreadPixels(pSrc, nW, pOut, s);
		else
			for (int x = 0; x < nW; ++x)
				for (int j = 0; j < s; ++j) pOut[x * s + j] = pSrc[x] & XRGB_MASK;
	}
}

// Rows nTop to nBottom - 1 of the shown frame at the integer scale into rows
// of XRGB words, the frame's top left at pDst.
void ScaleFrame(uint8_t* pDst, size_t nPitch, int nScale, int nTop, int nBottom)
{
	void (*pRow)(const uint32_t*, int, uint8_t*, size_t, int) = nScale == 1 ? &ScaleRow<1>
		: nScale == 2 ? &ScaleRow<2> : nScale == 3 ? &ScaleRow<3> : nScale == 4 ? &ScaleRow<4> : &ScaleRow<0>;
	for (int y = nTop; y < nBottom; ++y)
		pRow(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(gpShown) + (size_t)y * gnShownPitch),
			gnShownW, pDst + (size_t)y * nScale * nPitch, nPitch, nScale);
}

// The largest integer scale at which the frame fits the client area, at least 1.
int FrameScale(int nClientW, int nClientH)
{
	return std::max(std::min(nClientW / gnShownW, nClientH / gnShownH), 1);
}

// The frame's place in a client area of w x h at the largest integer scale
// that fits, centred; false when the frame is larger.
bool PlaceFrame(int nClientW, int nClientH, int* pScale, SDL_Rect* pRect)
{
	*pScale = FrameScale(nClientW, nClientH);
	*pRect = SDL_Rect{(nClientW - gnShownW * *pScale) / 2, (nClientH - gnShownH * *pScale) / 2, gnShownW * *pScale,
		gnShownH * *pScale};
	return pRect->x >= 0 && pRect->y >= 0;
}

// On X11 the frame goes into pixels shared with the server, whose borders
// stay black; only its rows nTop to nBottom - 1 are written and shown again
// (all of them: the whole client area, which is also painted whole when its
// size changed). False when it cannot.
bool PaintX11Frame(int nTop, int nBottom)
{
	int nW = 0, nH = 0;
	SDL_GetWindowSize(gpWindow, &nW, &nH);
	int nScale = 1;
	SDL_Rect rect;
	size_t nPitch = 0;
	if (!X11FrameIsOpen() || !PlaceFrame(nW, nH, &nScale, &rect)) return false;
	uint8_t* pPixels = reinterpret_cast<uint8_t*>(X11FrameBegin(nW, nH, &nPitch));
	if (!pPixels) return false;
	const bool bWhole = (nTop == 0 && nBottom == gnShownH) || nW != gnX11PaintedW || nH != gnX11PaintedH;
	if (bWhole) nTop = 0, nBottom = gnShownH;
	ScaleFrame(pPixels + (size_t)rect.y * nPitch + (size_t)rect.x * 4, nPitch, nScale, nTop, nBottom);
	X11FrameShow(bWhole ? 0 : rect.y + nTop * nScale, bWhole ? nH : rect.y + nBottom * nScale);
	gnX11PaintedW = nW;
	gnX11PaintedH = nH;
	gbShownStale = false;
	return true;
}

// Paints the shown frame into the client area at the largest integer scale
// that fits, centred; the rest of the client area is black. Only its rows
// nTop to nBottom - 1 changed since it was last painted.
void PaintShownFrame(int nTop, int nBottom)
{
	if (!gpWindow || !gpShown || PaintX11Frame(nTop, nBottom)) return;
	SDL_Surface* pTarget = SDL_GetWindowSurface(gpWindow);
	if (!pTarget || pTarget->w <= 0 || pTarget->h <= 0) return;
	int nScale = 1;
	SDL_Rect rect;
	const bool bFits = PlaceFrame(pTarget->w, pTarget->h, &nScale, &rect);
	if (gpBordered != pTarget || gnBorderedW != pTarget->w || gnBorderedH != pTarget->h) {
		if (rect.x || rect.y || !bFits) SDL_FillRect(pTarget, nullptr, SDL_MapRGB(pTarget->format, 0, 0, 0));
		gpBordered = pTarget;
		gnBorderedW = pTarget->w;
		gnBorderedH = pTarget->h;
	}
	if (bFits && pTarget->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(pTarget)) {
		ScaleFrame(static_cast<uint8_t*>(pTarget->pixels) + (size_t)rect.y * pTarget->pitch + (size_t)rect.x * 4,
			(size_t)pTarget->pitch, nScale, 0, gnShownH);
	} else {
		// Another pixel format, or a client area smaller than the frame: SDL
		// converts and clips, in one pass still.
		SDL_Surface* pFrame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(gpShown), gnShownW, gnShownH, 32,
			gnShownPitch, SDL_PIXELFORMAT_RGB888);
		if (!pFrame) return;
		SDL_BlitScaled(pFrame, nullptr, pTarget, &rect);
		SDL_FreeSurface(pFrame);
	}
	gbShownStale = SDL_UpdateWindowSurface(gpWindow) != 0;
}

// SDL's pump reads the window system's connection twice each time. With the
// frame shared with the X server it runs when the server sent more than the
// frames' completions, and at every QUIET_POLLS_MAX-th poll anyway (for what
// it does besides: signals, the screensaver, SDL's own delayed work).
constexpr int QUIET_POLLS_MAX = 8;
int gnQuietPolls = 0;

bool TakeSdlEvent(SDL_Event* pEvent)
{
	if (SDL_PeepEvents(pEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
	if (X11FrameIsOpen() && ++gnQuietPolls < QUIET_POLLS_MAX && !X11FrameHasEvents()) return false;
	gnQuietPolls = 0;
	SDL_PumpEvents();
	X11FrameEventsTaken();
	return SDL_PeepEvents(pEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// The client area lost what it showed: everything is painted again.
void RepaintWindow()
{
	gpBordered = nullptr;
	PaintShownFrame(0, gnShownH);
}

}  // namespace

bool PlatformVideoInit()
{
	SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
	// The pad's reader updates it, and looks for new pads less often than a frame.
	SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
	// Without a graphics processor the window's surface goes through the
	// window system's own framebuffer, not OpenGL; the check runs meanwhile.
	CGpuCheck gpu;
	if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
		PlatformDebugOutput((std::string("SDL video: ") + SDL_GetError() + "\n").c_str());
		return false;
	}
	if (!PlatformIsHeadless() && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) && !gpu.HasGpu())
		SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	// A pad is optional: without one the game plays from the keyboard. A run
	// without a display plays from its own input and reads none.
	if (!PlatformIsHeadless() && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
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
	return !pDriver || !PlatformVideoDriverIsNamed(pDriver);
}

bool PlatformVideoDriverIsNamed(const char* pDriver)
{
	const char* pNamed = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the variable, a list split at commas
	if (!pNamed) return false;
	const std::string named = pNamed;
	for (size_t nAt = 0; nAt <= named.size();) {
		const size_t nEnd = std::min(named.find(',', nAt), named.size());
		if (SDL_strcasecmp(named.substr(nAt, nEnd - nAt).c_str(), pDriver) == 0) return true;
		nAt = nEnd + 1;
	}
	return false;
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
	X11FrameOpen(gpWindow);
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
	ForgetShownFrame();
	X11FrameClose();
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
	if (!TakeSdlEvent(&event)) return false;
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
			RepaintWindow();
			break;
		default:
			break;
		}
	}
	return true;
}

void PlatformWaitEvent(uint32_t nTimeoutMs)
{
	// A plain sleep, not SDL's wait, which pumps the events before and after
	// waiting: two rounds of a dozen system calls a frame. What arrives
	// meanwhile is taken by the pump that follows the sleep.
	if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
	SDL_Delay(nTimeoutMs);
}

void PlatformPresent(const uint32_t* pPixels, int nWidth, int nHeight, int nPitch, int nTop, int nBottom)
{
	if (!gpWindow || !pPixels || nWidth <= 0 || nHeight <= 0) return;
	nTop = std::clamp(nTop, 0, nHeight);
	nBottom = std::clamp(nBottom, nTop, nHeight);
	const bool bShown = !gbShownStale && pPixels == gpShown && nWidth == gnShownW && nHeight == gnShownH &&
		nPitch == gnShownPitch;
	if (bShown && nTop == nBottom) return;
	if (!bShown) nTop = 0, nBottom = nHeight;
	if (gbShownStale) gpBordered = nullptr;
	gpShown = pPixels;
	gnShownW = nWidth;
	gnShownH = nHeight;
	gnShownPitch = nPitch;
	PaintShownFrame(nTop, nBottom);
}
