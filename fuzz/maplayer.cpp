// A map layer file: read over a layer of chip 0xA5 when it is of the
// layer's size and refused otherwise, the visible cells walked at a scroll
// from its first bytes, saved whole and read back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "scene/game/map/maplayer.h"
#include "tests/fixtures/scratchdir.h"

namespace {
constexpr uint8_t FILL = 0xA5;

CMapLayer gLayer;
CMapLayer gBack;
int gnVisited;

void CountCell(uint8_t, int nColumn, int nRow, CMapLayer*)
{
	FUZZ_CHECK(nColumn >= 0 && nColumn < MAP_VIEW_COLUMNS && nRow >= 0 && nRow < MAP_VIEW_ROWS);
	++gnVisited;
}

uint8_t ChipAt(const CMapLayer& layer, int i)
{
	return layer.GetChip(i / MAP_CELL_NUM, i % MAP_CELL_NUM);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	dir.Write("in.map", FuzzBytes(pData, nSize));
	for (int i = 0; i < MAP_LAYER_SZ; ++i) gLayer.SetChip(FILL, i / MAP_CELL_NUM, i % MAP_CELL_NUM);
	const bool bWhole = nSize == MAP_LAYER_SZ;
	FUZZ_CHECK(gLayer.Load("in.map") == (bWhole ? 1 : 0));
	for (int i = 0; i < MAP_LAYER_SZ; ++i) FUZZ_CHECK(ChipAt(gLayer, i) == (bWhole ? pData[i] : FILL));

	const int16_t x = nSize >= 2 ? (int16_t)(pData[0] | pData[1] << 8) : 0;
	const int16_t y = nSize >= 4 ? (int16_t)(pData[2] | pData[3] << 8) : 0;
	gLayer.SetScroll(x, y);
	gnVisited = 0;
	gLayer.ForEachVisible(&CountCell);
	FUZZ_CHECK(gnVisited == MAP_VIEW_COLUMNS * MAP_VIEW_ROWS);

	FUZZ_CHECK(gLayer.Save("out.map") == 1);
	FUZZ_CHECK(gBack.Load("out.map") == 1);
	for (int i = 0; i < MAP_LAYER_SZ; ++i) FUZZ_CHECK(ChipAt(gBack, i) == ChipAt(gLayer, i));
	return 0;
}
