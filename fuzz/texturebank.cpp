/*
 * Hands every fuzzer input to LoadBmpInput, with LoadTexture as the loader to run.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/bmpinput.h"
#include "system/texturebank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	LoadBmpInput(pData, nSize, &LoadTexture);
	return 0;
}
