#pragma once

#include <cstdint>

#include "system/gamedata/bitarray.h"

constexpr int GAMEDATA_FLAG_BITS = 128;
constexpr int GAMEDATA_STAGE_SZ = 25;  // 24 characters and the NUL
constexpr int32_t GAMEDATA_SELITEM_MAX = 7;
constexpr int32_t OPTDATA_WINSIZE_MAX = 4;  // 4 fills the screen
constexpr int32_t OPTDATA_VOLUME_MAX = 10;

// Progress of the current save slot.
struct GAMEDATA {
	GAMEDATA() { Reset(); }
	// The new game.
	void Reset();

	CBitArray<GAMEDATA_FLAG_BITS> Flag;
	CBitArray<GAMEDATA_FLAG_BITS> FlagKey;
	CBitArray<GAMEDATA_FLAG_BITS> FlagDoor;
	int32_t Item;  // owned-item bits
	int32_t SelItem;
	int32_t Life;
	int32_t LifeMax;
	int32_t Mp;
	int32_t MpMax;
	int32_t Gold;
	int32_t GoldMax;
	int32_t Bom;
	int32_t BomMax;
	int32_t Arrow;
	int32_t ArrowMax;
	int32_t Key;
	int32_t KeyMax;
	char StageFile[GAMEDATA_STAGE_SZ];
	char StageLabel[GAMEDATA_STAGE_SZ];
	int32_t PlayTime;  // milliseconds
};

// The options.
struct OPTDATA {
	OPTDATA() { Reset(); }
	void Reset();

	int32_t WinX;
	int32_t WinY;
	int32_t WinSize;
	int32_t BgmVolume;
	int32_t SeVolume;
};

extern GAMEDATA gGAMEDATA;
extern OPTDATA gOPTDATA;
