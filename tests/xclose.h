#pragma once

#include <string>

// Asks the window on the X display to close, as a window manager does
// (WM_DELETE_WINDOW); false when the display cannot be opened.
bool CloseXWindow(const std::string& display, unsigned long nWindow);
