#pragma once

#include <cstdint>

#include "system/gamedata/bitarray.h"

constexpr int GAMEDATA_FLAG_BITS = 128;
constexpr int GAMEDATA_STAGE_SZ = 25;  // 24 characters and the NUL

// What the game gives the fields of its progress. A new game starts at the
// low end of each maximum; only the heart containers raise LifeMax. Life,
// Mp, Gold, Bom, Arrow and Key lie between 0 and their maximum. Every value
// of the bits, the items and PlayTime (shown unsigned) is one the game makes.
struct GameDataRange {
	int32_t nMin;
	int32_t nMax;
};
constexpr int32_t GAMEDATA_SELITEM_MAX = 7;
constexpr int32_t GAMEDATA_HEART_CONTAINERS = 5;
constexpr int32_t GAMEDATA_HEART_LIFE = 2;  // LifeMax gained with each
constexpr GameDataRange GAMEDATA_LIFEMAX_RANGE = {6, 6 + GAMEDATA_HEART_CONTAINERS * GAMEDATA_HEART_LIFE};
constexpr GameDataRange GAMEDATA_MPMAX_RANGE = {32, 32};
constexpr GameDataRange GAMEDATA_GOLDMAX_RANGE = {255, 255};
constexpr GameDataRange GAMEDATA_BOMMAX_RANGE = {99, 99};
constexpr GameDataRange GAMEDATA_ARROWMAX_RANGE = {99, 99};
constexpr GameDataRange GAMEDATA_KEYMAX_RANGE = {99, 99};

// The sub-items by their number, which is their slot on the item screen, the
// value of SelItem that selects them and their bit of Item; further bits of
// Item are the other things owned.
constexpr int32_t SUBITEM_BOOMERANG = 1;
constexpr int32_t SUBITEM_CANDLE = 2;
constexpr int32_t SUBITEM_BOMB = 3;
constexpr int32_t SUBITEM_STAFF = 4;
constexpr int32_t SUBITEM_BOW = 5;
constexpr int32_t SUBITEM_DASH = 6;
constexpr int32_t SUBITEM_POTION = 7;
constexpr int32_t ITEMBIT_FIRE_STAFF = 9;  // the staff's shot sets fires
constexpr int32_t ITEMBIT_BOOMERANG2 = 25;
constexpr int32_t ITEMBIT_SWORD2 = 26;
constexpr int32_t ITEMBIT_SWORD3 = 27;

constexpr int32_t OPTDATA_WINSIZE_MAX = 4;  // 4 fills the screen
constexpr int32_t OPTDATA_VOLUME_MAX = 10;

// Progress of the current save slot.
struct GAMEDATA {
	GAMEDATA() { Reset(); }
	// The new game.
	void Reset();
	// Every field brought into the range the game gives it; a record in
	// range stays as it is.
	void Clamp();
	// Bit n of Item; false for a bit outside 0..31.
	bool HasItem(int32_t nBit) const;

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
	char StageFile[GAMEDATA_STAGE_SZ];  // a name inside "data/script/"
	char StageLabel[GAMEDATA_STAGE_SZ];
	int32_t PlayTime;  // milliseconds
};

// The options.
struct OPTDATA {
	OPTDATA() { Reset(); }
	void Reset();
	// The window size and the volumes brought into their ranges.
	void Clamp();

	int32_t WinX;
	int32_t WinY;
	int32_t WinSize;
	int32_t BgmVolume;
	int32_t SeVolume;
};

extern GAMEDATA gGAMEDATA;
extern OPTDATA gOPTDATA;
