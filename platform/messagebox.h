#pragma once

// A message box with an OK button. Caption and text are Shift-JIS. They always
// go to the debug output as "[caption] text"; headless, the call returns at once.
void PlatformMessageBox(const char* pCaption, const char* pText);

// A question with Yes and No buttons over the game's window; true for Yes.
// It goes to the debug output as "[caption] text" and the answer as " -> yes"
// or " -> no"; headless, it is answered Yes at once.
bool PlatformAskYesNo(const char* pCaption, const char* pText);

// Replaces the one who answers PlatformAskYesNo; null restores the box.
typedef bool (*PlatformYesNoAnswerer)(const char* pCaption, const char* pText, void* pUser);
void PlatformSetYesNoAnswerer(PlatformYesNoAnswerer pAnswerer, void* pUser);
