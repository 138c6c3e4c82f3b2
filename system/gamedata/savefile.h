#pragma once

// The save slots "data/00.dat" to "data/02.dat" and the options file.
extern const char* const GAMEDATA_VERSION;
extern const char* const OPTDATA_VERSION;
extern const char* const OPTDATA_FILE;
constexpr int GAMEDATA_SLOT_MAX = 3;

// The file of a save slot, NULL for a slot that does not exist.
const char* GetGameDataFile(int no);

// "data/opt.dat" into and out of gOPTDATA; a failed load keeps gOPTDATA.
int LoadOptData();
int SaveOptData();

// Removes what writers of the slots and the options left when they were killed.
void RemoveAbandonedSaves();

// New games in all three slots and the default options; 1 when all were written.
int CreateGameData();
// A slot outside 0..2 is refused.
void SetGameDataNo(int no);
int GetGameDataNo();
// The current slot's file into gGAMEDATA; 0 keeps gGAMEDATA.
int LoadGameData();
int SaveGameData();
// gGAMEDATA becomes a new game and is written to the current slot.
int ResetGameData();
// The current slot's file to slot nDstFile; nothing is written when it
// cannot be loaded.
int CopyGameData(int nDstFile);
