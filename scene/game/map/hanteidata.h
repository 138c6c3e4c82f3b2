#pragma once

#include <cstdint>

// The chip attribute table HanteiData: for each of the 256 chips its
// attribute bits, its hit shape and its animation type. Its file is the 256
// entries of 8 bytes in chip order: the bits (little-endian), the shape, the
// animation type and 2 spare bytes.

constexpr int HANTEI_CHIP_MAX = 256;
constexpr int HANTEI_ENTRY_SZ = 8;
constexpr int HANTEI_FILE_SZ = HANTEI_CHIP_MAX * HANTEI_ENTRY_SZ;

// Chip attribute bits.
constexpr uint32_t MAPCHR_ATR_UTURIKOMI = 0x1;         // reflecting floor: its tile lies under the reflection
constexpr uint32_t MAPCHR_ATR_BREAK = 0x4;             // broken by explosions
constexpr uint32_t MAPCHR_ATR_KOWARERUYUKA = 0x8;      // breaking floor
constexpr uint32_t MAPCHR_ATR_DAMEJI = 0x10;           // damage floor
constexpr uint32_t MAPCHR_ATR_SUICYUU = 0x40;          // water
constexpr uint32_t MAPCHR_ATR_BURN = 0x100;            // burnable
constexpr uint32_t MAPCHR_ATR_GRASS = 0x400;
constexpr uint32_t MAPCHR_ATR_RAKKA = 0x800;           // pit
constexpr uint32_t MAPCHR_ATR_SAND = 0x1000;
constexpr uint32_t MAPCHR_ATR_LOWHEIGHT = 0x2000;      // low wall: shots fly over it
constexpr uint32_t MAPCHR_ATR_NAGASARERU_L = 0x10000;  // conveyors
constexpr uint32_t MAPCHR_ATR_NAGASARERU_R = 0x20000;
constexpr uint32_t MAPCHR_ATR_NAGASARERU_U = 0x40000;
constexpr uint32_t MAPCHR_ATR_NAGASARERU_D = 0x80000;
constexpr uint32_t MAPCHR_ATR_WARP = 0x20000000;
constexpr uint32_t MAPCHR_ATR_ALPHA50 = 0x40000000;    // tile drawn translucent
constexpr uint32_t MAPCHR_ATR_ADDBLEND = 0x80000000;   // tile drawn additively

// Hit shapes 0 to 9: none, the whole cell, four triangles, four cells open at a corner.
constexpr uint8_t MAPCHR_SHAPE_MAX = 10;
// Animation types 0 to 5: still, two chips in turn, and four scrolls.
constexpr uint8_t MAPCHR_ANIM_MAX = 6;

// One chip's entry.
struct HanteiEntry {
	uint32_t nAttr;
	uint8_t nShape;
	uint8_t nAnimType;
	uint8_t nSpare[2];
};

class CHanteiData {
public:
	// 1 after reading the named file; 0, the table unchanged, for no name or
	// a file that cannot be read or is not of HANTEI_FILE_SZ bytes.
	int Load(const char* pName);
	// 1 after replacing the file whole; 0 for no name or a file that cannot be written.
	int Save(const char* pName) const;
	void Clear();
	// Each reads or writes the entry of chip AND 255.
	uint32_t GetAttr(int nChip) const { return cEntry_[nChip & 255].nAttr; }
	void SetAttr(int nChip, uint32_t nAttr) { cEntry_[nChip & 255].nAttr = nAttr; }
	uint8_t GetShape(int nChip) const { return cEntry_[nChip & 255].nShape; }
	void SetShape(int nChip, uint8_t nShape) { cEntry_[nChip & 255].nShape = nShape; }
	uint8_t GetAnimType(int nChip) const { return cEntry_[nChip & 255].nAnimType; }
	void SetAnimType(int nChip, uint8_t nType) { cEntry_[nChip & 255].nAnimType = nType; }

private:
	// The table as its file's bytes, and back.
	void Encode(uint8_t* pFile) const;
	void Decode(const uint8_t* pFile);

	HanteiEntry cEntry_[HANTEI_CHIP_MAX] = {};
};

extern CHanteiData HanteiData;

// Whether offset (a, b) inside a cell (0..15 each) is solid in the hit shape.
int IsShapeSolid(uint8_t nShape, int a, int b);
