#pragma once

#include <string>

class CSourceText;

// A script as the reader takes it: Shift-JIS, every line, the last too,
// ending in CR LF. Throws CSourceError for a line that has no Shift-JIS form,
// holds a NUL or a lone CR, or is longer than a script line may be, and for a
// text longer than a script may be.
std::string ConvertScript(CSourceText source);
