#pragma once

#include <cstdint>

// 256 colour entries of blue, green, red, spare; grey when built.
class CImgPalette {
public:
	CImgPalette();

	// 0 for an index outside 0 .. 255.
	int SetEntry(int nIndex, const uint8_t* pEntry);
	int GetEntry(int nIndex, uint8_t* pEntry) const;

private:
	uint8_t aEntry_[256][4];
};
