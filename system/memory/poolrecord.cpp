/*
 * Takes and returns record blocks through the pool current at the call.
 */
#include "system/memory/poolrecord.h"

#include "system/memory/currentpool.h"

// Being noexcept, it makes a new expression skip the constructor on null.
void* CPoolRecord::operator new(size_t nBytes) noexcept
{
	return GosPoolAlloc(nBytes, CurrentPool());
}

void CPoolRecord::operator delete(void* p)
{
	if (p) GosPoolFree(p, CurrentPool());
}
