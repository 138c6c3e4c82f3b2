#pragma once

#include <cstdint>

#include "platform/devicecontext.h"

// A text pass draws Shift-JIS text with the kernel's font into the text
// image and ends by copying the image into a texture bank:
// GosClearText (optional), GosBeginText, any GosDrawText, GosGetTextExtent
// and GosSetTextColor, then GosEndText.

// The whole text image becomes the key colour.
void GosClearText();
// Binds the font to the text image in its stored colour.
void GosBeginText();
void GosDrawText(const char* pText, int x, int y);
TextSize GosGetTextExtent(const char* pText);
// The colour (0x00BBGGRR) of the following GosDrawText calls of this pass.
void GosSetTextColor(uint32_t nColor);
// Unbinds the font and copies the text image into bank n; a bank outside
// 0..TEXTURE_BANK_MAX - 1 receives nothing.
void GosEndText(int nBank);
