/*
 * Looks up the context on each call, so callers should not assume the pool stays the same.
 */
#include "system/memory/currentpool.h"

#include "system/gos.h"
#include "system/process.h"

CMcb* CurrentPool()
{
	return &GOS.GetContext()->cMcb;
}
