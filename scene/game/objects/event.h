#pragma once

#include <cstdint>

// Event triggers.

class CEvent {
public:
	// A rectangle that starts its label on a contact of its kind: "PC", "FIRE", "BOM", "SWORD", "ARROW" or
	// "OBJECT".
	static void Create(const char* pKind, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* pLabel,
		int nOption);
};
