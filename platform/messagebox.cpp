#include "platform/messagebox.h"

#include <SDL.h>

#include <string>

#include "platform/debugout.h"
#include "platform/textcode.h"
#include "platform/window.h"

void PlatformMessageBox(const char* pCaption, const char* pText)
{
	std::string line = "[";
	line += pCaption;
	line += "] ";
	line += pText;
	line += "\n";
	PlatformDebugOutput(line.c_str());
	// With a display the box is shown too, and waits for its OK button.
	if (SDL_WasInit(SDL_INIT_VIDEO) && !PlatformIsHeadless()) {
		SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, PlatformSjisToUtf8(pCaption).c_str(),
			PlatformSjisToUtf8(pText).c_str(), static_cast<SDL_Window*>(PlatformWindowHandle()));
	}
}
