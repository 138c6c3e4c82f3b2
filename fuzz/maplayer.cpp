// A map layer file: read as far as the layer goes over a layer of chip 0xA5,
// its visible cells walked at a scroll from its first bytes, saved and read back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/mapfuzz.h"
#include "scene/game/maplayer.h"

namespace {
constexpr uint8_t FILL = 0xA5;

CMapLayer gLayer;
int gnVisited;

void CountCell(uint8_t, int nColumn, int nRow, CMapLayer*)
{
	MapFuzzCheck(nColumn >= 0 && nColumn < MAP_VIEW_COLUMNS && nRow >= 0 && nRow < MAP_VIEW_ROWS, "cell on screen");
	++gnVisited;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	const char* pName = MapFuzzFile(pData, nSize, ".map");
	if (!pName) return 0;
	for (int x = 0; x < MAP_CELL_NUM; ++x)
		for (int y = 0; y < MAP_CELL_NUM; ++y) gLayer.SetChip(FILL, x, y);
	MapFuzzCheck(gLayer.Load(pName) == 1, "any file loads");
	for (int i = 0; i < MAP_LAYER_SZ; ++i) {
		const uint8_t nWant = (size_t)i < nSize ? pData[i] : FILL;
		MapFuzzCheck(gLayer.GetChip(i / MAP_CELL_NUM, i % MAP_CELL_NUM) == nWant, "chip of its byte");
	}

	const int16_t x = nSize >= 2 ? (int16_t)(pData[0] | pData[1] << 8) : 0;
	const int16_t y = nSize >= 4 ? (int16_t)(pData[2] | pData[3] << 8) : 0;
	gLayer.SetScroll(x, y);
	gnVisited = 0;
	gLayer.ForEachVisible(&CountCell);
	MapFuzzCheck(gnVisited == MAP_VIEW_COLUMNS * MAP_VIEW_ROWS, "every cell on screen");

	const std::string saved = std::string(pName) + ".saved";
	MapFuzzCheck(gLayer.Save(saved.c_str()) == 1, "saved");
	const std::string bytes = MapFuzzRead(saved.c_str());
	MapFuzzCheck(bytes.size() == (size_t)MAP_LAYER_SZ, "a whole layer saved");
	CMapLayer back;
	MapFuzzCheck(back.Load(saved.c_str()) == 1, "saved file loads");
	for (int i = 0; i < MAP_LAYER_SZ; ++i)
		MapFuzzCheck(back.GetChip(i / MAP_CELL_NUM, i % MAP_CELL_NUM) == gLayer.GetChip(i / MAP_CELL_NUM, i % MAP_CELL_NUM),
			"read back");
	std::remove(saved.c_str());
	return 0;
}
