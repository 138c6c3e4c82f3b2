/*
 * Runs LoadBoneDataSet on the input as a file, releasing the record once it loads.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/modelfuzz.h"
#include "libimgp/xfu/xbone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzModelFile<BoneDataSet>(pData, nSize, LoadBoneDataSet, [](BoneDataSet* p) { p->Release(); });
	return 0;
}
