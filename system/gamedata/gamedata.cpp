/*
 * Sets the starting values of the progress and the options and brings values into range. Both
 * constructors call Reset, so the two globals already hold a new game and default options before a
 * file is loaded.
 */
#include "system/gamedata/gamedata.h"

#include <algorithm>
#include <cstring>

GAMEDATA gGAMEDATA;
OPTDATA gOPTDATA;

void GAMEDATA::Reset()
{
	Flag.Clear();
	FlagKey.Clear();
	FlagDoor.Clear();
	Item = 0;
	SelItem = 0;
	Life = GAMEDATA_LIFEMAX_RANGE.nMin;
	LifeMax = GAMEDATA_LIFEMAX_RANGE.nMin;
	Mp = 0;
	MpMax = GAMEDATA_MPMAX_RANGE.nMin;
	Gold = 0;
	GoldMax = GAMEDATA_GOLDMAX_RANGE.nMin;
	Bom = 0;
	BomMax = GAMEDATA_BOMMAX_RANGE.nMin;
	Arrow = 0;
	ArrowMax = GAMEDATA_ARROWMAX_RANGE.nMin;
	Key = 0;
	KeyMax = GAMEDATA_KEYMAX_RANGE.nMin;
	// Save writes both arrays whole, so the bytes after each NUL are zeroed too.
	std::memset(StageFile, 0, sizeof(StageFile));
	std::memset(StageLabel, 0, sizeof(StageLabel));
	std::strcpy(StageFile, "stage00.txt");
	std::strcpy(StageLabel, "*A00_IN00");
	PlayTime = 0;
}

void GAMEDATA::Clamp()
{
	SelItem = std::clamp(SelItem, 0, GAMEDATA_SELITEM_MAX);
	const struct {
		int32_t* pCount;
		int32_t* pMax;
		GameDataRange cMaxRange;
	} counters[] = {
		{&Life, &LifeMax, GAMEDATA_LIFEMAX_RANGE},
		{&Mp, &MpMax, GAMEDATA_MPMAX_RANGE},
		{&Gold, &GoldMax, GAMEDATA_GOLDMAX_RANGE},
		{&Bom, &BomMax, GAMEDATA_BOMMAX_RANGE},
		{&Arrow, &ArrowMax, GAMEDATA_ARROWMAX_RANGE},
		{&Key, &KeyMax, GAMEDATA_KEYMAX_RANGE},
	};
	// The maximum is clamped first because it bounds the count: LifeMax 40 with Life 20 becomes 16
	// and 16.
	for (const auto& c : counters) {
		*c.pMax = std::clamp(*c.pMax, c.cMaxRange.nMin, c.cMaxRange.nMax);
		*c.pCount = std::clamp(*c.pCount, 0, *c.pMax);
	}
}

bool GAMEDATA::HasItem(int32_t nBit) const
{
	// The range test comes first, since a shift by a negative count or by 32 or more is undefined.
	return nBit >= 0 && nBit < 32 && ((uint32_t)Item >> nBit & 1u) != 0;
}

void OPTDATA::Reset()
{
	WinX = 100;
	WinY = 100;
	WinSize = 1;
	BgmVolume = 5;
	SeVolume = 5;
}

void OPTDATA::Clamp()
{
	WinSize = std::clamp(WinSize, 0, OPTDATA_WINSIZE_MAX);
	BgmVolume = std::clamp(BgmVolume, 0, OPTDATA_VOLUME_MAX);
	SeVolume = std::clamp(SeVolume, 0, OPTDATA_VOLUME_MAX);
}
