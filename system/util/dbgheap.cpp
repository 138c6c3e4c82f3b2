/*
 * Empty bodies that let callers keep their debug-heap calls on Linux.
 */
#include "system/util/dbgheap.h"

void DbgEnableLeakCheck() {}

void DbgMemMarkStart() {}

void DbgMemMarkEnd() {}

void DbgMemReport() {}

void DbgBreakAtAlloc(long) {}
