#pragma once

#include <cstdint>

// Signed decimal at the start of the text: optional sign, digits up to the
// first other character, 0 when there are none; held within 32 bits.
int32_t ScrReadInt(const char* p);
// The value of the digits among the first nMax characters, up to the first other one.
int32_t ScrReadDigits(const char* p, int nMax);
bool ScrHasPrefix(const char* p, const char* pPrefix);
bool ScrIsWord(const char* p, const char* pWord);
