#pragma once

#include <string>
#include <vector>

#include "tools/gamedata/canvas.h"

// Text drawn with an installed face while the data is made, so every machine
// with the same fonts makes the same pictures.
struct FontStyle {
	std::string family = "IPAPGothic";
	int nPixels = 12;  // em height
	bool bBold = false;
};

// The pixels of a UTF-8 line: as wide as its advances, as high as the face's
// ascent and descent, the baseline at the ascent. False, with the reason,
// when the family is not installed or the text is no UTF-8.
bool RenderText(const FontStyle& style, const std::string& utf8, Mask* pMask, std::string* pWhy);

// The characters of a UTF-8 text, each as its bytes; false when it is no UTF-8.
bool SplitCharacters(const std::string& utf8, std::vector<std::string>* pChars);
