#pragma once

#include <cstdint>

#include "system/gamedata/gamedata.h"

// One block per file, little-endian: the version text NUL-padded to 8 bytes,
// the 32-bit sum of the payload bytes, the payload, zero bytes to the end.
constexpr uint32_t GAMEDATAFILE_VERSION_SZ = 8;
constexpr uint32_t GAMEDATAFILE_HEADER_SZ = GAMEDATAFILE_VERSION_SZ + 4;
constexpr uint32_t GAMEDATA_PAYLOAD_SZ = 160;
constexpr uint32_t GAMEDATA_BLOCK_SZ = 272;
constexpr uint32_t OPTDATA_PAYLOAD_SZ = 20;
constexpr uint32_t OPTDATA_BLOCK_SZ = 144;

// Save and Load for GAMEDATA and OPTDATA.
template <class T>
class CGameDataFile {
public:
	// 1 when the whole block reached the file. The block is written beside
	// the file and renamed over it, so a failed save keeps the old file.
	static int Save(const char* pName, const T* pGDat, const char* pVersion);
	// 1 when the record was loaded; it is changed only then. Every field is
	// brought into the range the game gives it; a save slot whose stage file
	// name leaves the scripts folder is refused.
	static int Load(const char* pName, T* pGDat, const char* pVersion);
};

uint32_t GameDataSum(const void* pBytes, uint32_t nCount);
