/*
 * Loads the input as a MaterialSet; a captureless lambda makes Release a plain function pointer.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/modelfuzz.h"
#include "libimgp/xfu/xmaterial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzModelFile<MaterialSet>(pData, nSize, LoadMaterialSet, [](MaterialSet* p) { p->Release(); });
	return 0;
}
