#pragma once

#include <SDL.h>
#include <stdlib.h>

// SDL on its dummy drivers with one 320x240 window, for the system readers.
class CSdlDummy {
public:
	CSdlDummy()
	{
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		bOk = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0;
		if (bOk) pWindow = SDL_CreateWindow("test", 0, 0, 320, 240, 0);
	}
	~CSdlDummy()
	{
		if (pWindow) SDL_DestroyWindow(pWindow);
		SDL_Quit();
	}
	CSdlDummy(const CSdlDummy&) = delete;
	CSdlDummy& operator=(const CSdlDummy&) = delete;

	bool bOk = false;
	SDL_Window* pWindow = nullptr;
};
