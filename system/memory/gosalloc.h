#pragma once

#include <cstddef>

// Engine allocation: while the route is 1 (during the kernel update) it uses
// the pool of the current process, otherwise the C heap. A block must be freed
// on the route, and with the process, it was allocated on.
void* GosAlloc(size_t nBytes);
void GosFree(void* p);
void GosSetAllocRoute(int nRoute);
int GosGetAllocRoute();

// Base of the engine's own objects built with new: they go where GosAlloc goes.
// The global operator new stays the C++ runtime's.
struct CGosObject {
	static void* operator new(size_t nBytes) { return GosAlloc(nBytes); }
	static void operator delete(void* p) { GosFree(p); }
};
