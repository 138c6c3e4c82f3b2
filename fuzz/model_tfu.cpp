/*
 * Tries the input as a MotionTree file; Release follows only a nonzero load result.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/modelfuzz.h"
#include "libimgp/xfu/motion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzModelFile<MotionTree>(pData, nSize, LoadMotionTree, [](MotionTree* p) { p->Release(); });
	return 0;
}
