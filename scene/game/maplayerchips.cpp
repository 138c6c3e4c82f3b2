/*
 * Layer operations without effect: reads give chip 0, and Load and Save return 0.
 */
#include "scene/game/maplayer.h"

void CMapLayer::ForEachVisible(MapCellFunc) {}

uint8_t CMapLayer::GetChip(int, int) const
{
	return 0;
}

void CMapLayer::SetChip(uint8_t, int, int) {}

void CMapLayer::Clear() {}

int CMapLayer::Load(const char*)
{
	return 0;
}

int CMapLayer::Save(const char*) const
{
	return 0;
}
