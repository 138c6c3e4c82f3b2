#pragma once

#include <cstdint>

// The hero's shots. Not built yet: every Create makes nothing.

namespace playerbeam {

// The sword beam.
class CBeam {
public:
	static void Create(int16_t x, int16_t y, int nDir);
};

// The staff's magic shot.
class CMagic {
public:
	static void Create(int16_t x, int16_t y, int nDir);
};

}  // namespace playerbeam

// An arrow, straight or lobbed.
class CArrow {
public:
	static void Create(int16_t x, int16_t y, int nDir8, int nFlags);
};

// The boomerang.
class CBoomerang {
public:
	static void Create(int16_t x, int16_t y, int nDir8);
};
