#pragma once

#include <cstddef>
#include <cstring>

// Copies at most nSize - 1 bytes of a text and always ends it with a NUL.
inline void CopyText(char* pDest, size_t nSize, const char* pSrc)
{
	const size_t nLen = strnlen(pSrc, nSize - 1);
	std::memcpy(pDest, pSrc, nLen);
	pDest[nLen] = '\0';
}
