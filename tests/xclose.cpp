// Apart from the test units: Xlib's names (None, Status, Bool...) would
// reach the files compiled with it.
#include "tests/xclose.h"

#include <X11/Xlib.h>

bool CloseXWindow(const std::string& display, unsigned long nWindow)
{
	Display* pDisplay = XOpenDisplay(display.c_str());
	if (!pDisplay) return false;
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = nWindow;
	event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = (long)XInternAtom(pDisplay, "WM_DELETE_WINDOW", False);
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(pDisplay, nWindow, False, NoEventMask, &event);
	XCloseDisplay(pDisplay);
	return true;
}
