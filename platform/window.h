#pragma once

#include <cstdint>
#include <string>

// The game's one window, on SDL. Texts are Shift-JIS.

enum PlatformEventType {
	PLATFORM_EVENT_NONE,
	PLATFORM_EVENT_CLOSE,       // the user closed the window
	PLATFORM_EVENT_ACTIVATE,    // focus gained
	PLATFORM_EVENT_DEACTIVATE,  // focus lost
	PLATFORM_EVENT_MOVE,        // the client area moved to x, y
};

struct PlatformEvent {
	PlatformEventType type;
	int x;
	int y;
};

// Starts SDL's video and events; false when no video driver can be had.
bool PlatformVideoInit();
void PlatformVideoTerm();
// True when running on SDL's dummy video driver (no display).
bool PlatformIsHeadless();
// True when SDL found no display and fell back to a driver that shows
// nothing, which SDL_VIDEODRIVER did not name.
bool PlatformFoundNoDisplay();
// True when SDL_VIDEODRIVER names the driver.
bool PlatformVideoDriverIsNamed(const char* pDriver);

// Creates the hidden window with a client area of w x h centred on the screen
// (kept on screen when it is larger).
bool PlatformWindowCreate(const char* pCaption, int nClientW, int nClientH);
void PlatformWindowDestroy();
bool PlatformWindowExists();
void PlatformWindowShow();
void PlatformWindowSetCaption(const char* pCaption);
// The caption the window shows, empty without a window.
std::string PlatformWindowGetCaption();
// Gives the client area a size of w x h and puts its top-left corner at x, y,
// moved as little as keeps the whole window on the desktop.
void PlatformWindowPlace(int x, int y, int nClientW, int nClientH);
void PlatformWindowGetClientRect(int* pX, int* pY, int* pW, int* pH);
void PlatformGetScreenSize(int* pW, int* pH);
// The native window, for the input devices.
void* PlatformWindowHandle();

// Takes at most one event; false when there was none. A window exposed or
// resized is repainted with the frame last presented.
bool PlatformPollEvent(PlatformEvent* pEvent);
// Sleeps until the time is up, unless an event waits already; what arrives
// meanwhile waits for the next poll.
void PlatformWaitEvent(uint32_t nTimeoutMs);

// Paints a 32-bit image (0x00RRGGBB, top byte ignored) into the client area
// at the largest integer scale that fits, centred, the rest black, in one
// pass into the window's pixels. The pixels are kept, not copied: they must
// stay while the window lives, for repainting it when it needs it. Of the
// image last presented only rows nTop to nBottom - 1 changed (none: it is
// painted only when the window no longer shows it); another image is painted whole.
void PlatformPresent(const uint32_t* pPixels, int nWidth, int nHeight, int nPitch, int nTop, int nBottom);

// Makes the window cover the whole screen; PlatformWindowPlace leaves it.
void PlatformWindowFillScreen();
