/*
 * Connects the slot files and the options file with gGAMEDATA and gOPTDATA. SetGameDataNo picks
 * the slot that loading, saving, resetting and copying then work on; until it is called that is
 * slot 0. Slots are read and written only through gGAMEDATA, so creating, resetting or copying
 * also changes the progress in memory.
 */
#include "system/gamedata/savefile.h"

#include "system/gamedata/gamedata.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gosassert.h"
#include "system/util/file.h"

const char* const GAMEDATA_VERSION = "gd1.0";
const char* const OPTDATA_VERSION = "od1.0";
const char* const OPTDATA_FILE = "data/opt.dat";

namespace {

const char* const SLOT_FILES[GAMEDATA_SLOT_MAX] = {"data/00.dat", "data/01.dat", "data/02.dat"};

int gCurGameData = 0;

int SaveSlot(int no)
{
	const char* pName = GetGameDataFile(no);
	return pName ? CGameDataFile<GAMEDATA>::Save(pName, &gGAMEDATA, GAMEDATA_VERSION) : 0;
}

}  // namespace

const char* GetGameDataFile(int no)
{
	return (no >= 0 && no < GAMEDATA_SLOT_MAX) ? SLOT_FILES[no] : nullptr;
}

int LoadOptData()
{
	return CGameDataFile<OPTDATA>::Load(OPTDATA_FILE, &gOPTDATA, OPTDATA_VERSION);
}

int SaveOptData()
{
	return CGameDataFile<OPTDATA>::Save(OPTDATA_FILE, &gOPTDATA, OPTDATA_VERSION);
}

void RemoveAbandonedSaves()
{
	for (const char* pName : SLOT_FILES) RemoveAbandonedTemporaries(pName);
	RemoveAbandonedTemporaries(OPTDATA_FILE);
}

int CreateGameData()
{
	gGAMEDATA.Reset();
	int bAll = 1;
	// Results are combined with &= so that one failed slot does not stop the others from being
	// written.
	for (int no = 0; no < GAMEDATA_SLOT_MAX; no++) bAll &= SaveSlot(no);
	gOPTDATA.Reset();
	bAll &= SaveOptData();
	return bAll;
}

void SetGameDataNo(int no)
{
	GOS_ASSERT(no>=0);
	GOS_ASSERT(no<3);
	// A refused number keeps the previous slot, so gCurGameData always names an existing file and
	// LoadGameData needs no null check.
	if (GetGameDataFile(no)) gCurGameData = no;
}

int GetGameDataNo()
{
	return gCurGameData;
}

int LoadGameData()
{
	const int bRet = CGameDataFile<GAMEDATA>::Load(GetGameDataFile(gCurGameData), &gGAMEDATA, GAMEDATA_VERSION);
	GOS_ASSERT(bRet);
	return bRet;
}

int SaveGameData()
{
	return SaveSlot(gCurGameData);
}

int ResetGameData()
{
	gGAMEDATA.Reset();
	return SaveSlot(gCurGameData);
}

int CopyGameData(int nDstFile)
{
	GOS_ASSERT(gCurGameData!=nDstFile);
	// The copy passes through gGAMEDATA, which afterwards holds the current slot's saved record in
	// place of any unsaved progress.
	if (!LoadGameData()) return 0;
	return SaveSlot(nDstFile);
}
