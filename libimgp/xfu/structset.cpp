#include "libimgp/xfu/structset.h"

#include "system/gos.h"
#include "system/process.h"

void* ModelAlloc(size_t nBytes)
{
	return GOS.GetContext()->cMcb.Alloc(nBytes);
}

void ModelFree(void* p)
{
	if (p) GOS.GetContext()->cMcb.Free(p);
}
