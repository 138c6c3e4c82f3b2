#pragma once

#include <cstddef>
#include <cstdint>

// Shift-JIS (code page 932) helpers. A 16-bit code holds a double-byte
// character with its first byte in the high half; a "memory order" value
// holds the character's two bytes as they lie in memory.

bool IsSjisLeadByte(uint8_t c);
// Bytes of the whole characters among the first nLen bytes of a text (it ends
// at a NUL) that fit in nRoom bytes: a double-byte character is never cut,
// and a lead byte whose trail byte is missing is left out.
size_t SjisFitLength(const char* pText, size_t nLen, size_t nRoom);
// Copies the whole characters of a text that fit in nSize - 1 bytes and ends
// the copy with a NUL.
void CopySjisText(char* pDest, size_t nSize, const char* pSrc);
bool IsSjisSingleByte(uint8_t c);
bool IsSjisTrailByte(uint8_t c);
bool IsKanjiLevel2(uint16_t nCode);
// "？", "、", "。", "！", "…" or "♪" as a memory order value.
bool IsSjisPunctuation(uint16_t nValue);
uint16_t MakeSjisCode(uint8_t nFirst, uint8_t nSecond);
void SplitSjisCode(uint8_t* pFirst, uint8_t* pSecond, uint16_t nCode);

// Character stepping of the ANSI code page (932): a lead byte before the
// terminating zero counts as one character; the terminator is never passed.
bool IsDbcsLead(uint8_t c);
const char* SjisNext(const char* p);
const char* SjisPrev(const char* pStart, const char* p);

// The full-width character of a one-byte character as a memory order value;
// a byte without one comes back unchanged.
uint16_t ToFullWidthChar(uint8_t c);
// One memory order value per character, then a zero; at most nOutCount
// elements with the zero.
void ToFullWidthString(uint16_t* pOut, size_t nOutCount, const char* pText);

// Code page 932 to UTF-16 and back, always zero-terminated when the buffer
// has room for the zero. Bytes that do not decode become U+30FB, characters
// without a Shift-JIS form "?". The count of units or bytes stored with the
// zero, or 0 when the text did not fit whole.
int AnsiToWide(char16_t* pOut, size_t nOutBytes, const char* pText);
int WideToAnsi(char* pOut, size_t nOutBytes, const char16_t* pText);

// A decimal number with optional sign, fraction and exponent.
bool IsNumberText(const char* pText);
// Its value, or NUMBER_TEXT_INVALID when the text holds anything else.
constexpr float NUMBER_TEXT_INVALID = -65535.0f;
float ParseNumberText(const char* pText);

// Name buffers: NAME_SIZE bytes, at most NAME_SIZE - 1 characters and a zero.
// They work on bytes and may split a double-byte character.
constexpr int NAME_SIZE = 26;
int NameLength(const char* pName);
// NAME_SIZE when the bytes do not occur.
int NameFind(const char* pName, const char* pBytes, int nCount);
void NameInsert(char* pName, const char* pBytes, int nPos, int nCount);
void NameDelete(char* pName, int nPos, int nCount);

// printf into nSize bytes (longer texts are cut); the length stored.
int FormatText(char* pBuffer, size_t nSize, const char* pFormat, ...) __attribute__((format(printf, 3, 4)));

// Vertical pixels per inch of the screen the window is on.
int GetDpiY(const void* pWindow);
// Font heights (negative: character heights) and point sizes, rounded;
// 0 for a dpi of 0.
int PointsToHeight(int nPoints, int nDpi);
int HeightToPoints(int nHeight, int nDpi);
