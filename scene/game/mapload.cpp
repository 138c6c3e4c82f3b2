/*
 * Loads nothing: the loaders return 0 and the name getters null, not an empty string.
 */
#include "scene/game/mapload.h"

int Map_load(const char*, const char*, const char*, const char*)
{
	return 0;
}

int MapE_load(const char*)
{
	return 0;
}

int ReloadMap()
{
	return 0;
}

const char* GetMapBName()
{
	return nullptr;
}

const char* GetMapTName()
{
	return nullptr;
}

const char* GetHanteiName()
{
	return nullptr;
}
