/*
 * Loads the input as a MeshSet; ReleaseMeshSet is passed directly, without a lambda.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/modelfuzz.h"
#include "libimgp/xfu/mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzModelFile<MeshSet>(pData, nSize, LoadMeshFile, ReleaseMeshSet);
	return 0;
}
