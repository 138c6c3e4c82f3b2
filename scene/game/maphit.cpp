#include "scene/game/maphit.h"

#include "scene/game/hanteidata.h"
#include "scene/game/maplayer.h"
#include "system/gosassert.h"

namespace {

constexpr int64_t MAP_PIXEL_SZ = MAP_CELL_NUM * MAP_CHIP_SZ;

CMapProbe gProbe[MAPPROBE_MAX];

// One probe point of MapHitTest: its bit and the record it keeps, or none.
struct ProbePoint {
	uint16_t nBit;
	int nRecord;  // -1 for a point not kept
	int nAlongX;  // 0 left edge, 1 middle, 2 one past the right edge
	int nAlongY;
};
constexpr ProbePoint PROBE_POINTS[] = {
	{MAPHIT_TOPLEFT, MAPPROBE_TOPLEFT, 0, 0},
	{MAPHIT_TOPRIGHT, MAPPROBE_TOPRIGHT, 2, 0},
	{MAPHIT_TOP, -1, 1, 0},
	{MAPHIT_BOTTOMRIGHT, MAPPROBE_BOTTOMRIGHT, 2, 2},
	{MAPHIT_BOTTOMLEFT, MAPPROBE_BOTTOMLEFT, 0, 2},
	{MAPHIT_BOTTOM, -1, 1, 2},
	{MAPHIT_RIGHT, MAPPROBE_RIGHT, 2, 1},
	{MAPHIT_LEFT, MAPPROBE_LEFT, 0, 1},
	{MAPHIT_CENTER, MAPPROBE_CENTER, 1, 1},
};

int32_t Along(int32_t nStart, int32_t nSize, int nWhere)
{
	return nWhere == 0 ? nStart : nWhere == 1 ? nStart + (nSize >> 1) : nStart + nSize;
}

}  // namespace

int IsRectInMap(int32_t x, int32_t y, int32_t w, int32_t h)
{
	return x >= 0 && y >= 0 && (int64_t)x + w - 1 < MAP_PIXEL_SZ && (int64_t)y + h - 1 < MAP_PIXEL_SZ;
}

int ProbeMapPoint(CMapProbe* pProbe, int32_t px, int32_t py)
{
	pProbe->nCellX = px >> 4;
	pProbe->nCellY = py >> 4;
	pProbe->nOffsetX = px & 15;
	pProbe->nOffsetY = py & 15;
	pProbe->nChip = MapB.GetChip(pProbe->nCellX, pProbe->nCellY);
	return IsShapeSolid(HanteiData.GetShape(pProbe->nChip), pProbe->nOffsetX, pProbe->nOffsetY);
}

uint16_t MapHitTest(int32_t x, int32_t y, int32_t w, int32_t h)
{
	if (!IsRectInMap(x, y, w, h)) return 0;
	uint16_t nWord = 0;
	for (const ProbePoint& cPoint : PROBE_POINTS) {
		CMapProbe cUnkept;
		CMapProbe* pProbe = cPoint.nRecord >= 0 ? &gProbe[cPoint.nRecord] : &cUnkept;
		if (ProbeMapPoint(pProbe, Along(x, w, cPoint.nAlongX), Along(y, h, cPoint.nAlongY))) nWord |= cPoint.nBit;
	}
	return nWord;
}

const CMapProbe* GetMapProbe(int n)
{
	if (!(n >= 0 && n < MAPPROBE_MAX)) {
		GOS_ASSERT(n >= 0 && n < MAPPROBE_MAX);
		return nullptr;
	}
	return &gProbe[n];
}

int MoveWithMapHit(int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
	return 0;
}

void MoveByConveyor(int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t, uint32_t) {}

int32_t GetChipInDir(int32_t*, int32_t*, int32_t, int32_t, int32_t)
{
	return 0;
}

int IsLiftableChip(int32_t)
{
	return 0;
}

int LiftableChipKind(int32_t)
{
	return 0;
}

void LiftChip(int32_t, int32_t, int32_t) {}
