#include <cstddef>
#include <cstdint>

#include "fuzz/bmpinput.h"
#include "system/texturebank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	const char* pName = BmpInputFile(pData, nSize);
	if (pName) LoadTexture(0, pName);
	return 0;
}
