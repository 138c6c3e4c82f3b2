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

int OwnedByCurrent(int nBank, int bDone)
{
	if (bDone) gOwners[nBank] = MakeProcessRef(GOS.GetContext());
	return bDone;
}
}

void ResetMeshBanks()
{
	for (int nBank = 0; nBank < MESH_BANK_MAX; ++nBank) EmptyBank(nBank);
}

int CreateMeshBank(int nBank, int32_t nCount)
{
	return IsBank(nBank) ? OwnedByCurrent(nBank, g_MeshFile[nBank].Create(nCount)) : 0;
}

int LoadMeshBank(int nBank, const char* pName)
{
	return IsBank(nBank) ? OwnedByCurrent(nBank, LoadMeshFile(&g_MeshFile[nBank], pName)) : 0;
}

Mesh* GetMeshBankMesh(int nBank, int32_t i)
{
	return IsBank(nBank) ? LiveBank(nBank).Get(i) : nullptr;
}

int32_t GetMeshBankCount(int nBank)
{
	return IsBank(nBank) ? LiveBank(nBank).GetNum() : 0;
}
