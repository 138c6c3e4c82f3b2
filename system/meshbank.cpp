#include "system/meshbank.h"

#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"

MeshSet g_MeshFile[MESH_BANK_MAX];

namespace {
// The process whose pool holds each bank's meshes.
ProcessRef gOwners[MESH_BANK_MAX];

bool IsBank(int nBank)
{
	GOS_ASSERT(nBank<MESH_BANK_MAX);
	GOS_ASSERT(nBank >= 0);
	return nBank >= 0 && nBank < MESH_BANK_MAX;
}

void EmptyBank(int nBank)
{
	MeshSet empty;
	g_MeshFile[nBank].Swap(empty);
	gOwners[nBank] = ProcessRef{nullptr, 0};
}

// The bank, emptied first when the process whose pool held its meshes has ended.
MeshSet& LiveBank(int nBank)
{
	if (g_MeshFile[nBank].GetNum() && !ResolveProcessRef(gOwners[nBank])) EmptyBank(nBank);
	return g_MeshFile[nBank];
}

// Makes the bank anew in the current pool; the meshes it held go back to
// that pool when they came from it, and stay as they were when it fails.
template <class F>
int Remake(int nBank, F&& make)
{
	MeshSet cOld;
	cOld.Swap(LiveBank(nBank));
	if (!make(&g_MeshFile[nBank])) {
		g_MeshFile[nBank].Swap(cOld);
		return 0;
	}
	if (cOld.GetNum() && ResolveProcessRef(gOwners[nBank]) == GOS.GetContext()) ReleaseMeshSet(&cOld);
	gOwners[nBank] = MakeProcessRef(GOS.GetContext());
	return 1;
}
}

void ResetMeshBanks()
{
	for (int nBank = 0; nBank < MESH_BANK_MAX; ++nBank) EmptyBank(nBank);
}

int CreateMeshBank(int nBank, int32_t nCount)
{
	return IsBank(nBank) ? Remake(nBank, [nCount](MeshSet* pSet) { return pSet->Create(nCount); }) : 0;
}

int LoadMeshBank(int nBank, const char* pName)
{
	return IsBank(nBank) ? Remake(nBank, [pName](MeshSet* pSet) { return LoadMeshFile(pSet, pName); }) : 0;
}

Mesh* GetMeshBankMesh(int nBank, int32_t i)
{
	return IsBank(nBank) ? LiveBank(nBank).Get(i) : nullptr;
}

int32_t GetMeshBankCount(int nBank)
{
	return IsBank(nBank) ? LiveBank(nBank).GetNum() : 0;
}
