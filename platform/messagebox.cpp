#include "platform/messagebox.h"

#include <SDL.h>

#include <string>

#include "platform/debugout.h"
#include "platform/textcode.h"
#include "platform/window.h"

namespace {

constexpr int ANSWER_NO = 0;
constexpr int ANSWER_YES = 1;

bool HasDisplay()
{
	return SDL_WasInit(SDL_INIT_VIDEO) && !PlatformIsHeadless();
}

void LogBox(const char* pCaption, const char* pText, const char* pEnd)
{
	PlatformDebugOutput((std::string("[") + pCaption + "] " + pText + pEnd).c_str());
}

// Yes then No, from the left; Enter is Yes, Esc No; a box that cannot be shown is No.
bool AskInBox(const char* pCaption, const char* pText, void*)
{
	if (!HasDisplay()) return true;
	const std::string yes = PlatformSjisToUtf8("はい");
	const std::string no = PlatformSjisToUtf8("いいえ");
	const SDL_MessageBoxButtonData buttons[] = {
		{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ANSWER_YES, yes.c_str()},
		{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ANSWER_NO, no.c_str()},
	};
	const std::string caption = PlatformSjisToUtf8(pCaption);
	const std::string text = PlatformSjisToUtf8(pText);
	const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
		static_cast<SDL_Window*>(PlatformWindowHandle()), caption.c_str(), text.c_str(), SDL_arraysize(buttons), buttons,
		nullptr};
	int nAnswer = ANSWER_NO;
	if (SDL_ShowMessageBox(&box, &nAnswer) != 0) return false;
	return nAnswer == ANSWER_YES;
}

PlatformYesNoAnswerer gpAnswerer = &AskInBox;
void* gpAnswererUser = nullptr;

}  // namespace

void PlatformMessageBox(const char* pCaption, const char* pText)
{
	LogBox(pCaption, pText, "\n");
	// With a display the box is shown too, and waits for its OK button.
	if (HasDisplay()) {
		SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, PlatformSjisToUtf8(pCaption).c_str(),
			PlatformSjisToUtf8(pText).c_str(), static_cast<SDL_Window*>(PlatformWindowHandle()));
	}
}

bool PlatformAskYesNo(const char* pCaption, const char* pText)
{
	LogBox(pCaption, pText, "");
	const bool bYes = gpAnswerer(pCaption, pText, gpAnswererUser);
	PlatformDebugOutput(bYes ? " -> yes\n" : " -> no\n");
	return bYes;
}

void PlatformSetYesNoAnswerer(PlatformYesNoAnswerer pAnswerer, void* pUser)
{
	gpAnswerer = pAnswerer ? pAnswerer : &AskInBox;
	gpAnswererUser = pAnswerer ? pUser : nullptr;
}
