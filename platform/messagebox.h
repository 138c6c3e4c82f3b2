#pragma once

// A message box with an OK button. Caption and text are Shift-JIS. They always
// go to the debug output as "[caption] text"; headless, the call returns at once.
void PlatformMessageBox(const char* pCaption, const char* pText);
