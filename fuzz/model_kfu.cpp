/*
 * Reads the input as a KeyFile; a refused one never reaches Release.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/modelfuzz.h"
#include "libimgp/xfu/motion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzModelFile<KeyFile>(pData, nSize, LoadKeyFile, [](KeyFile* p) { p->Release(); });
	return 0;
}
