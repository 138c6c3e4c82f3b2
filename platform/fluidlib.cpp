#include "platform/fluidlib.h"

#include <mutex>

#include "platform/dynsym.h"

namespace {
// The library of the FluidSynth 2 interface the header declares.
const char* const FLUID_LIBRARY = "libfluidsynth.so.3";
}  // namespace

const FluidLib* LoadFluidLib()
{
	static FluidLib lib;
	static bool bLoaded = false;
	static std::once_flag cOnce;
	std::call_once(cOnce, [] {
		void* pLibrary = dlopen(FLUID_LIBRARY, RTLD_NOW | RTLD_LOCAL);
		if (!pLibrary) return;
		bLoaded = true;
#define FLUID_TAKE(name) bLoaded = TakeSymbol(pLibrary, #name, &lib.name) && bLoaded;
		FLUID_FUNCTIONS(FLUID_TAKE)
#undef FLUID_TAKE
	});
	return bLoaded ? &lib : nullptr;
}
