#pragma once

#include <cstdint>

// The window that mouse input is read against (an SDL_Window), set by whoever
// makes it; null when there is none. The mouse is kept as the window's mouse
// events leave it, those SDL makes and those pushed to its queue alike.
void PlatformSetInputWindow(void* pWindow);
void* PlatformGetInputWindow();

// Cursor in client coordinates (it may lie outside the client) and the client
// size. Without a window, or while it is minimised, the client is 0x0.
struct PlatformCursor {
	int32_t nX;
	int32_t nY;
	int32_t nClientW;
	int32_t nClientH;
};

void PlatformReadCursor(void* pWindow, PlatformCursor* pCursor);
// Moves the system cursor to a client point.
void PlatformMoveCursor(void* pWindow, int32_t nX, int32_t nY);
// The mouse buttons held in the input window, as SDL_BUTTON masks.
uint32_t PlatformHeldMouseButtons();

// Replaces the reader of PlatformReadCursor; null restores the SDL reader.
typedef void (*PlatformCursorReader)(void* pWindow, PlatformCursor* pCursor, void* pUser);
void PlatformSetCursorReader(PlatformCursorReader pReader, void* pUser);
