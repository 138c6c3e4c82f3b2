/*
 * Edits a layer's chips in memory and moves them whole to and from a raw file, which has no header
 * or scroll.
 */
#include "scene/game/map/maplayer.h"

#include <cstring>

#include "system/util/file.h"

void CMapLayer::SetChip(uint8_t nChip, int x, int y)
{
	if (IsCellInGrid(x, y)) nChip_[x * MAP_CELL_NUM + y] = nChip;
}

void CMapLayer::Clear()
{
	memset(nChip_, 0, sizeof nChip_);
}

// A file of another size is refused.
int CMapLayer::Load(const char* pName)
{
	if (!pName || !*pName) return 0;
	CFileReader file;
	if (!file.Open(pName) || file.GetSize() != MAP_LAYER_SZ) return 0;
	// Read aside first, so a failed or short read leaves the layer's chips as they were.
	uint8_t buff[MAP_LAYER_SZ];
	uint32_t nRead = 0;
	if (!file.Read(buff, sizeof buff, &nRead) || nRead != sizeof buff) return 0;
	memcpy(nChip_, buff, sizeof buff);
	return 1;
}

int CMapLayer::Save(const char* pName) const
{
	if (!pName || !*pName) return 0;
	return WriteFileReplacing(pName, nChip_, sizeof nChip_) ? 1 : 0;
}
