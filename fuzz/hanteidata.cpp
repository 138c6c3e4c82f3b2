// A chip attribute file: read over an empty table when it is of the table's
// size and refused otherwise, every entry's fields compared with its bytes,
// every shape tested at every offset, and the table saved back byte for
// byte, spare bytes included.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness/fuzztarget.h"
#include "platform/littleendian.h"
#include "scene/game/map/hanteidata.h"
#include "tests/fixtures/scratchdir.h"

namespace {
CHanteiData gTable;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	const std::string bytes = FuzzBytes(pData, nSize);
	dir.Write("in.dat", bytes);
	gTable.Clear();
	const bool bWhole = nSize == HANTEI_FILE_SZ;
	FUZZ_CHECK(gTable.Load("in.dat") == (bWhole ? 1 : 0));

	const std::string want = bWhole ? bytes : std::string(HANTEI_FILE_SZ, '\0');
	for (int c = 0; c < HANTEI_CHIP_MAX; ++c) {
		const uint8_t* pEntry = reinterpret_cast<const uint8_t*>(want.data()) + c * HANTEI_ENTRY_SZ;
		FUZZ_CHECK(gTable.GetAttr(c) == ReadLe32(pEntry));
		FUZZ_CHECK(gTable.GetShape(c) == pEntry[4] && gTable.GetAnimType(c) == pEntry[5]);
		FUZZ_CHECK(gTable.GetAttr(c + HANTEI_CHIP_MAX) == gTable.GetAttr(c));
		for (int a = 0; a < 16; ++a)
			for (int b = 0; b < 16; ++b) {
				const int bSolid = IsShapeSolid(gTable.GetShape(c), a, b);
				FUZZ_CHECK(bSolid == 0 || bSolid == 1);
			}
	}

	FUZZ_CHECK(gTable.Save("out.dat") == 1);
	FUZZ_CHECK(ReadFileBytes("out.dat") == want);
	return 0;
}
