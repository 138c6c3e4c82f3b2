#include "scene/game/map/maphit.h"

#include <initializer_list>

#include "scene/game/enemies/bosses/bigant.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "system/gosassert.h"
#include "system/processsize.h"
#include "system/random.h"

namespace {

constexpr int64_t MAP_PIXEL_SZ = MAP_CELL_NUM * MAP_CHIP_SZ;

// Chips the hero lifts, and the chip they leave behind.
constexpr int32_t MAPCHIP_ANTHOLE = 5;
constexpr int32_t MAPCHIP_LIFT_A = 6;
constexpr int32_t MAPCHIP_LIFT_B = 7;
constexpr int32_t MAPCHIP_LIFTED = 1;
constexpr uint8_t ANT_CHANCE = 20;    // 1 in 20 ant holes hold an ant
constexpr uint8_t HARD_ANT_CHANCE = 5;  // 1 in 5 of them hard, else small
// The hero lifts chips in P_PLAYER, so an ant from a hole is made there.
static_assert(sizeof(CBigAnt) < P_PLAYER_SIZE.nTcbWorkSize, "an ant's record fits a P_PLAYER task's work area");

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

int32_t PixelOf(int32_t nFixed)
{
	return nFixed >> 14;
}

// A blocked axis slides a pixel along the other past a corner that touches
// only one end of its leading side: back along the other axis when the probes
// at the low end are free, else forward when those at the high end are.
int32_t CornerNudge(uint16_t nWord, uint16_t nLowEnd, uint16_t nHighEnd)
{
	if (!(nWord & nLowEnd)) return -MAPHIT_FIXED_ONE;
	if (!(nWord & nHighEnd)) return MAPHIT_FIXED_ONE;
	return 0;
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
	if (!GOS_VERIFY(n >= 0 && n < MAPPROBE_MAX)) return nullptr;
	return &gProbe[n];
}

int IsFlightBlocked(int32_t x, int32_t y, int32_t w, int32_t h)
{
	if (!MapHitTest(x, y, w, h)) return 0;
	for (int n : {MAPPROBE_TOPLEFT, MAPPROBE_TOPRIGHT, MAPPROBE_BOTTOMRIGHT, MAPPROBE_BOTTOMLEFT})
		if (HanteiData.GetAttr(gProbe[n].nChip) & MAPCHR_ATR_LOWHEIGHT) return 0;
	return 1;
}

int MoveWithMapHit(int32_t* pX, int32_t* pY, int32_t ox, int32_t oy, int32_t w, int32_t h, int32_t vx, int32_t vy)
{
	const int32_t x0 = *pX, y0 = *pY;
	int32_t x = x0 + vx, y = y0 + vy;
	if (vy != 0) {
		const uint16_t nWord = MapHitTest(ox + PixelOf(x0), oy + PixelOf(y), w, h);
		if (nWord) {
			y = y0;
			x += vy > 0 ? CornerNudge(nWord, MAPHIT_BOTTOMLEFT | MAPHIT_BOTTOM, MAPHIT_BOTTOMRIGHT | MAPHIT_BOTTOM)
						: CornerNudge(nWord, MAPHIT_TOPLEFT | MAPHIT_TOP, MAPHIT_TOPRIGHT | MAPHIT_TOP);
		}
	}
	if (vx != 0) {
		const uint16_t nWord = MapHitTest(ox + PixelOf(x), oy + PixelOf(y0), w, h);
		if (nWord) {
			x = x0;
			y += vx > 0 ? CornerNudge(nWord, MAPHIT_TOPRIGHT | MAPHIT_RIGHT, MAPHIT_BOTTOMRIGHT | MAPHIT_RIGHT)
						: CornerNudge(nWord, MAPHIT_TOPLEFT | MAPHIT_LEFT, MAPHIT_BOTTOMLEFT | MAPHIT_LEFT);
		}
	}
	*pX = x;
	*pY = y;
	return x != x0 || y != y0;
}

void MoveByConveyor(int32_t* pX, int32_t* pY, int32_t ox, int32_t oy, int32_t w, int32_t h, uint32_t nAttr)
{
	const int nAcross = nAttr & MAPCHR_ATR_NAGASARERU_L ? DIR8_L : nAttr & MAPCHR_ATR_NAGASARERU_R ? DIR8_R : DIR_NONE;
	const int nAlong = nAttr & MAPCHR_ATR_NAGASARERU_U ? DIR8_U : nAttr & MAPCHR_ATR_NAGASARERU_D ? DIR8_D : DIR_NONE;
	for (int nDir : {nAcross, nAlong})
		if (nDir != DIR_NONE) MoveWithMapHit(pX, pY, ox, oy, w, h, gDirStep025[nDir].dx, gDirStep025[nDir].dy);
}

int32_t GetChipInDir(int32_t* pCellX, int32_t* pCellY, int32_t nDir, int32_t x, int32_t y)
{
	switch (nDir) {
	case DIRVEC_D: y += MAP_CHIP_SZ; break;
	case DIRVEC_U: y -= MAP_CHIP_SZ; break;
	case DIRVEC_L: x -= MAP_CHIP_SZ; break;
	case DIRVEC_R: x += MAP_CHIP_SZ; break;
	default: break;
	}
	*pCellX = x / MAP_CHIP_SZ;
	*pCellY = y / MAP_CHIP_SZ;
	return MapB.GetChip(*pCellX, *pCellY);
}

int IsLiftableChip(int32_t nChip)
{
	return nChip == MAPCHIP_ANTHOLE || nChip == MAPCHIP_LIFT_A || nChip == MAPCHIP_LIFT_B;
}

int LiftableChipKind(int32_t nChip)
{
	return nChip == MAPCHIP_LIFT_A ? 1 : nChip == MAPCHIP_LIFT_B ? 2 : 0;
}

void LiftChip(int32_t nChip, int32_t nCellX, int32_t nCellY)
{
	if (!IsLiftableChip(nChip)) return;
	if (nChip == MAPCHIP_ANTHOLE && GetRandomN(ANT_CHANCE) == 0) {
		const int nFlags = GetRandomN(HARD_ANT_CHANCE) == 0 ? BIGANT_HARD : BIGANT_SMALL;
		CBigAnt::Create((float)(nCellX * MAP_CHIP_SZ), (float)(nCellY * MAP_CHIP_SZ), nullptr, nFlags);
	}
	MapB.SetChip(MAPCHIP_LIFTED, nCellX, nCellY);
}
