#include "system/memory/gosalloc.h"

#include <cstdlib>

#include "system/gos.h"
#include "system/process.h"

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
	if (gnAllocRoute) return GOS.GetContext()->cMcb.Alloc(nBytes);
	return std::malloc(nBytes);
}

void GosFree(void* p)
{
	if (gnAllocRoute) {
		if (p) GOS.GetContext()->cMcb.Free(p);
		return;
	}
	std::free(p);
}
