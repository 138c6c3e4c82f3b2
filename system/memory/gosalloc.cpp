/*
 * Sends each allocation and free to the current pool or the C heap by one shared flag.
 */
#include "system/memory/gosalloc.h"

#include <cstdlib>

#include "system/memory/currentpool.h"

namespace {
int gnAllocRoute = 0;
}

void GosSetAllocRoute(int nRoute)
{
	gnAllocRoute = nRoute;
}

int GosGetAllocRoute()
{
	return gnAllocRoute;
}

void* GosAlloc(size_t nBytes)
{
	if (gnAllocRoute) return CurrentPool()->Alloc(nBytes);
	return std::malloc(nBytes);
}

void GosFree(void* p)
{
	if (gnAllocRoute) {
		// The pool's Free reports null as an error, so null stops here.
		if (p) CurrentPool()->Free(p);
		return;
	}
	std::free(p);
}
