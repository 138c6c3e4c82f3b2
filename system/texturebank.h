#pragma once

#include <cstdint>

#include "libimgp/pal8rows.h"

class CDibImage;
class CImage8;
class CImage32;

constexpr int TEXTURE_BANK_MAX = 10;
constexpr int TEXTURE8_BANK_MAX = 5;
constexpr int TEXTURE_BANK_SZ = 256;  // every bank is this wide and high
constexpr int PALETTE8_SIZE = 256;

// The banks every sprite, quad and mesh draws from, and the text image
// through which 32-bit pictures are loaded; created by GosInit.
void InitTextureBanks();

// A BMP stretched over bank n's 256x256 pixels. 0 for a bank outside
// 0..TEXTURE_BANK_MAX - 1 or a picture that cannot be loaded; the bank then
// keeps what it held. Not inside a text pass: the text image is the loader.
int LoadTexture(int nBank, const char* pName);
// Bank n, or bank 0 for a bank out of range.
CImage32* GetTexture(int nBank);

// A BMP of at most 8 bits per pixel into 8-bit bank n and its palette; as
// LoadTexture, refused banks and failed loads change nothing.
int LoadTexture8(int nBank, const char* pName);
// 8-bit bank n and its palette of 0x00RRGGBB colours, or bank 0's.
const CImage8* GetTexture8(int nBank);
const uint32_t* GetPalette8(int nBank);
// 8-bit bank n's pixels (or bank 0's) to be written before the next draw,
// which expands the bank again: a pointer kept past a draw is stale.
CImage8* EditTexture8(int nBank);
// Colour nIndex of 8-bit bank n's palette, or bank 0's.
void SetPalette8Color(int nBank, uint8_t nIndex, uint32_t color);
// BltPal8 of 8-bit bank n (or bank 0) through its palette under the rule's
// operator, drawn from the bank as kept expanded into 32-bit colours.
int BltTexture8(CImage32* pDst, int32_t x, int32_t y, int nBank, int32_t srcX, int32_t srcY, int32_t nWidth,
	int32_t nHeight, Pal8Rule nRule);

// The 256x256 32-bit image text is drawn into.
CDibImage* GetTextImage();
