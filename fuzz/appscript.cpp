// A start-up script run by P_APP at the first update, with its game-data,
// flag and alias words.

#include "fuzz/frontscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	RunFrontEndScript("app.txt", pData, nSize, 2);
	return 0;
}
