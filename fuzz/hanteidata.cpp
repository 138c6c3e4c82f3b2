// A chip attribute file: read as far as the table goes over an empty table,
// every shape tested at every offset, saved and compared.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/mapfuzz.h"
#include "platform/littleendian.h"
#include "scene/game/hanteidata.h"

namespace {
CHanteiData gTable;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	gTable.Clear();
	const char* pName = MapFuzzFile(pData, nSize, ".dat");
	if (!pName) return 0;
	MapFuzzCheck(gTable.Load(pName) == 1, "any file loads");

	std::string want(HANTEI_FILE_SZ, '\0');
	want.replace(0, std::min(nSize, want.size()), reinterpret_cast<const char*>(pData), std::min(nSize, want.size()));
	for (int c = 0; c < HANTEI_CHIP_MAX; ++c) {
		const uint8_t* pEntry = reinterpret_cast<const uint8_t*>(want.data()) + c * HANTEI_ENTRY_SZ;
		MapFuzzCheck(gTable.GetAttr(c) == ReadLe32(pEntry), "bits of the entry");
		MapFuzzCheck(gTable.GetShape(c) == pEntry[4] && gTable.GetAnimType(c) == pEntry[5], "shape and type");
		MapFuzzCheck(gTable.GetAttr(c + HANTEI_CHIP_MAX) == gTable.GetAttr(c), "chip AND 255");
		for (int a = 0; a < 16; ++a)
			for (int b = 0; b < 16; ++b) {
				const int bSolid = IsShapeSolid(gTable.GetShape(c), a, b);
				MapFuzzCheck(bSolid == 0 || bSolid == 1, "solid or not");
			}
	}

	const std::string saved = std::string(pName) + ".saved";
	MapFuzzCheck(gTable.Save(saved.c_str()) == 1, "saved");
	MapFuzzCheck(MapFuzzRead(saved.c_str()) == want, "saved as read, spare bytes included");
	std::remove(saved.c_str());
	return 0;
}
