/*
 * Clears a range by dropping its whole pages and writing only the partial edges; with no whole
 * page inside, or when madvise fails, it writes everything.
 */
#include "system/memory/zeroblock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

void ZeroBlock(void* p, size_t nBytes)
{
	static const uintptr_t nPage = (uintptr_t)sysconf(_SC_PAGESIZE);
	const uintptr_t nStart = (uintptr_t)p, nEnd = nStart + nBytes;
	// With 4096-byte pages, 5000 to 13000 rounds inward to 8192 and 12288, so neighbouring data on
	// the edge pages survives.
	const uintptr_t nFirst = (nStart + nPage - 1) & ~(nPage - 1), nLast = nEnd & ~(nPage - 1);
	if (nLast <= nFirst || madvise(reinterpret_cast<void*>(nFirst), nLast - nFirst, MADV_DONTNEED) != 0) {
		std::memset(p, 0, nBytes);
		return;
	}
	std::memset(p, 0, nFirst - nStart);
	std::memset(reinterpret_cast<void*>(nLast), 0, nEnd - nLast);
}
