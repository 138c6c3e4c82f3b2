#pragma once

#include <cstdint>

// Parsers of keyword and list words. The ones with an output leave it as it
// was when the word is not theirs.

void ScrParseVec(int32_t* pOut, const char* pWord);    // "VEC_D" "VEC_U" "VEC_L" "VEC_R": 0..3
void ScrParseIval(int32_t* pOut, const char* pWord);   // "IVAL_R" .. "IVAL_RU", clockwise: 0..7
void ScrParseRot(float* pOut, const char* pWord);      // "ROT90" "ROT180" "ROT270" in radians
// A position a script gives: f, or 0 where f is not a number or lies past
// the sprites' 16-bit pixel coordinates (-32768 to 32767).
inline float ScrPosition(float f)
{
	return f >= INT16_MIN && f <= INT16_MAX ? f : 0.0f;
}
// Null for "NULL", else the word.
const char* ScrParseNull(const char* pWord);
// "BIT(n,m,...)": sets bits n, m, ... of the output.
void ScrParseBit(int32_t* pOut, const char* pWord);
// "(a,b,...)" of exactly n numbers into pOut; 1, or 0 for another count.
int ScrParseIntList(int32_t* pOut, int n, const char* pWord);
