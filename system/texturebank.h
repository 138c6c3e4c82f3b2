#pragma once

#include <cstdint>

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
CImage8* GetTexture8(int nBank);
uint32_t* GetPalette8(int nBank);

// The 256x256 32-bit image text is drawn into.
CDibImage* GetTextImage();
