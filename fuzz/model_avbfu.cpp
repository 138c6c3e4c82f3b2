/*
 * Feeds the input to LoadAttachVtoB as a file; only a loaded record is released.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/modelfuzz.h"
#include "libimgp/xfu/xskin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzModelFile<AttachVtoB>(pData, nSize, LoadAttachVtoB, [](AttachVtoB* p) { p->Release(); });
	return 0;
}
