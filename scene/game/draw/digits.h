#pragma once

#include <cstdint>

class CScreenSprite;

// A three-digit number of 4 x 8 glyphs from texture bank 0 on layer 15,
// leading zeros hidden. A plain part of its owner's record.
struct CDigits {
	int32_t nFont;             // 0 to 2
	CScreenSprite* pDigit[3];  // hundreds, tens, units
	uint32_t nHideMask;        // bit 0 tens, bit 1 hundreds

	// Three sprites in the current process at (x, y), (x + 4, y), (x + 8, y).
	void Create(int16_t x, int16_t y, int32_t nValue, int32_t nFont);
	// 0 to 999.
	void SetValue(int32_t nValue);
	// All digits but the hidden leading zeros.
	void Show();
	void Hide();
	void SetPos(int16_t x, int16_t y);
	// Unlinks and releases the three sprites.
	void Release();
};
