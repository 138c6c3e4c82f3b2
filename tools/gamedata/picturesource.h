#pragma once

#include <functional>
#include <string>

#include "tools/gamedata/canvas.h"

class CSourceText;

// A picture drawn from its description, a source that begins with "picture"
// (the statements are listed in gamedata/README.md). Included parts are
// given by pInclude from their names. Throws CSourceError for a bad statement.
Canvas DrawPicture(CSourceText source, const std::function<CSourceText(const std::string&)>& include);

// Whether the source describes a picture rather than a part of pictures.
bool IsPictureSource(CSourceText source);
