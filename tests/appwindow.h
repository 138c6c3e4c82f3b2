#pragma once

#include <SDL.h>
#include <stdlib.h>

#include "mainwnd.h"
#include "platform/window.h"

// The game's window, on SDL's dummy video driver unless SDL_VIDEODRIVER chooses one.
class CAppWindow {
public:
	CAppWindow()
	{
		setenv("SDL_VIDEODRIVER", "dummy", 0);
		bOpen_ = PlatformVideoInit() && CreateAppWindow(APP_CLIENT_W, APP_CLIENT_H, APP_NAME) == 1;
	}
	~CAppWindow() { PlatformVideoTerm(); }
	CAppWindow(const CAppWindow&) = delete;
	CAppWindow& operator=(const CAppWindow&) = delete;

	bool IsOpen() const { return bOpen_; }
	static SDL_Window* Handle() { return static_cast<SDL_Window*>(PlatformWindowHandle()); }

private:
	bool bOpen_;
};
