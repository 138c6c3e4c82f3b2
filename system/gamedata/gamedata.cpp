#include "system/gamedata/gamedata.h"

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
	Life = 6;
	LifeMax = 6;
	Mp = 0;
	MpMax = 32;
	Gold = 0;
	GoldMax = 255;
	Bom = 0;
	BomMax = 99;
	Arrow = 0;
	ArrowMax = 99;
	Key = 0;
	KeyMax = 99;
	std::memset(StageFile, 0, sizeof(StageFile));
	std::memset(StageLabel, 0, sizeof(StageLabel));
	std::strcpy(StageFile, "stage00.txt");
	std::strcpy(StageLabel, "*A00_IN00");
	PlayTime = 0;
}

void OPTDATA::Reset()
{
	WinX = 100;
	WinY = 100;
	WinSize = 1;
	BgmVolume = 5;
	SeVolume = 5;
}
