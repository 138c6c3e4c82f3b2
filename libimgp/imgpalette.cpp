/*
 * Holds 256 four-byte colour entries, a grey ramp at first, and copies one in or out whole; a
 * refused index leaves both sides untouched.
 */
#include "libimgp/imgpalette.h"

#include <cstring>

CImgPalette::CImgPalette()
{
	for (int i = 0; i < 256; ++i) {
		aEntry_[i][0] = aEntry_[i][1] = aEntry_[i][2] = (uint8_t)i;
		aEntry_[i][3] = 0;
	}
}

int CImgPalette::SetEntry(int nIndex, const uint8_t* pEntry)
{
	if (nIndex < 0 || nIndex > 255) return 0;
	memcpy(aEntry_[nIndex], pEntry, 4);
	return 1;
}

int CImgPalette::GetEntry(int nIndex, uint8_t* pEntry) const
{
	if (nIndex < 0 || nIndex > 255) return 0;
	memcpy(pEntry, aEntry_[nIndex], 4);
	return 1;
}
