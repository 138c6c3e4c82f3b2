#pragma once

// Loading the map of an area ("@MAP" "LOAD") and the names it was loaded
// from, which the editor saves under and reloads from.

// A remembered name: the longest script word and the NUL. A longer name is
// not remembered, so nothing is ever saved under a cut name.
constexpr int MAP_FILENAME_SZ = 201;

// MapB, MapT, HanteiData and the chip sheet (8-bit bank 0). A file that fails
// (missing, unreadable, or not of its exact size) is shown in a message box
// and ends the load with 0; an attribute file that is not there leaves an
// empty table, whose name is remembered for the editor's save.
int Map_load(const char* pMapB, const char* pMapT, const char* pChipImage, const char* pHantei);
// MapE from a file, or cleared for no name; 0 and a message box when the file fails.
int MapE_load(const char* pName);
// MapB, MapT and HanteiData again from their remembered names, without messages.
int ReloadMap();
// Empty when none.
const char* GetMapBName();
const char* GetMapTName();
const char* GetHanteiName();
