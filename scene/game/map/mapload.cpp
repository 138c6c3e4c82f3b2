/*
 * Fills the map layers and the attribute table from named files and keeps each name that loaded,
 * so the same files can be read again. The names are shared by the loaders, the reload and the
 * getters; an empty name means there is nothing to reload.
 */
#include "scene/game/map/mapload.h"

#include <cstdio>
#include <cstring>

#include "platform/messagebox.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "system/texturebank.h"
#include "system/util/file.h"
#include "system/util/textcopy.h"

namespace {
// The longest fixed text has 26 characters; with a 200-character name and the NUL that is 227 of
// 241 bytes.
constexpr int LOAD_MESSAGE_SZ = MAP_FILENAME_SZ + 40;

char gMapBName[MAP_FILENAME_SZ];
char gMapTName[MAP_FILENAME_SZ];
char gHanteiName[MAP_FILENAME_SZ];

void Remember(char* pDest, const char* pName)
{
	// A name of 201 characters or more leaves pDest untouched, which is empty because Map_load has
	// just emptied it.
	if (strnlen(pName, MAP_FILENAME_SZ) < MAP_FILENAME_SZ) CopyText(pDest, MAP_FILENAME_SZ, pName);
}

void ReportLoadError(const char* pFormat, const char* pName)
{
	char text[LOAD_MESSAGE_SZ];
	snprintf(text, sizeof text, pFormat, pName ? pName : "");
	PlatformMessageBox("error", text);
}

// Loads one layer and remembers its name; a failure is reported.
bool LoadLayer(CMapLayer* pLayer, const char* pName, char* pRemember, const char* pFormat)
{
	if (!pLayer->Load(pName)) {
		ReportLoadError(pFormat, pName);
		return false;
	}
	Remember(pRemember, pName);
	return true;
}
}  // namespace

// The first failure returns, so later files are not read and their names stay empty, while layers
// already loaded stay in place with their names.
int Map_load(const char* pMapB, const char* pMapT, const char* pChipImage, const char* pHantei)
{
	MapB.Clear();
	MapT.Clear();
	gMapBName[0] = gMapTName[0] = gHanteiName[0] = '\0';
	if (!LoadLayer(&MapB, pMapB, gMapBName, "Map_load error MapB:%s")) return 0;
	if (!LoadLayer(&MapT, pMapT, gMapTName, "Map_load error MapT:%s")) return 0;
	if (!HanteiData.Load(pHantei)) {
		ReportLoadError("Map_load error HanteiData:%s", pHantei);
		HanteiData.Clear();
		// Loading writes nothing: a table that is not there is an empty one,
		// which the editor's save writes under its name.
		if (pHantei && IsFileMissing(pHantei)) Remember(gHanteiName, pHantei);
		return 0;
	}
	Remember(gHanteiName, pHantei);
	LoadTexture8(0, pChipImage);
	return 1;
}

int MapE_load(const char* pName)
{
	// Cleared first, so a failed load leaves an empty overlay, not the previous area's.
	MapE.Clear();
	if (!pName || !*pName) return 1;
	if (MapE.Load(pName)) return 1;
	ReportLoadError("MapE_load error MapE:%s", pName);
	return 0;
}

int ReloadMap()
{
	// A layer whose name is empty or whose file fails stays cleared.
	MapB.Clear();
	MapT.Clear();
	if (*gMapBName) MapB.Load(gMapBName);
	if (*gMapTName) MapT.Load(gMapTName);
	if (*gHanteiName) HanteiData.Load(gHanteiName);
	return 1;
}

const char* GetMapBName()
{
	return gMapBName;
}

const char* GetMapTName()
{
	return gMapTName;
}

const char* GetHanteiName()
{
	return gHanteiName;
}
