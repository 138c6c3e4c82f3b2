#pragma once

#include <dlfcn.h>

// A function of a library opened with dlopen, into its pointer; false when
// the library lacks it.
template <class T>
bool TakeSymbol(void* pLibrary, const char* pName, T* pOut)
{
	*pOut = reinterpret_cast<T>(dlsym(pLibrary, pName));
	return *pOut != nullptr;
}
