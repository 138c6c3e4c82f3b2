/*
 * Resets the allocation route, then exits normally, so static destructors still run.
 */
#include "system/gosexit.h"

#include <cstdlib>

#include "system/memory/gosalloc.h"

void GosExitFailure()
{
	GosSetAllocRoute(0);
	std::exit(EXIT_FAILURE);
}
