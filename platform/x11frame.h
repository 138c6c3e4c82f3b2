#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Window;

// A window's client area as pixels shared with a local X server, shown
// without waiting for the server to take them: two buffers in turn, each
// written again only once the server has taken it (SDL's window surface waits
// for the server at every frame). XRGB words, black where nothing was painted
// since the client area last changed size.

// False when the window is not on X11 or the server shares no memory.
bool X11FrameOpen(SDL_Window* pWindow);
void X11FrameClose();
bool X11FrameIsOpen();
// The pixels for a client area of w x h and their pitch in bytes, or null
// when they cannot be had (the frame is then closed).
uint32_t* X11FrameBegin(int nW, int nH, size_t* pPitch);
// Shows rows nTop to nBottom - 1 of the pixels Begin gave: the window keeps
// the rest as it was.
void X11FrameShow(int nTop, int nBottom);

// Whether the server has sent anything but the completions of the frames
// shown, which are taken out of the event queue here: the connection is read
// only when it has something. True without the frame.
bool X11FrameHasEvents();
// Everything the connection had was taken out of the event queue (by SDL's pump).
void X11FrameEventsTaken();
