#pragma once

#include <string>

// Game texts are Shift-JIS (CP932); the system around us speaks UTF-8.

// Bytes that do not decode become U+FFFD.
std::string PlatformSjisToUtf8(const char* pSjis);
// Characters without a Shift-JIS form become "?"; false when that happened.
bool PlatformUtf8ToSjis(const char* pUtf8, std::string* pSjis);
