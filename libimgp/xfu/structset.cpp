/*
 * Passes model allocations and frees to the pool current at the call.
 */
#include "libimgp/xfu/structset.h"

#include "system/memory/currentpool.h"

void* ModelAlloc(size_t nBytes)
{
	return CurrentPool()->Alloc(nBytes);
}

void ModelFree(void* p)
{
	if (p) CurrentPool()->Free(p);
}
