#include "system/meshbank.h"

#include "system/gosassert.h"

MeshSet g_MeshFile[MESH_BANK_MAX];

namespace {
bool IsBank(int nBank)
{
	GOS_ASSERT(nBank<MESH_BANK_MAX);
	GOS_ASSERT(nBank >= 0);
	return nBank >= 0 && nBank < MESH_BANK_MAX;
}
}

void ResetMeshBanks()
{
	for (MeshSet& bank : g_MeshFile) {
		MeshSet empty;
		bank.Swap(empty);
	}
}

int CreateMeshBank(int nBank, int32_t nCount)
{
	return IsBank(nBank) ? g_MeshFile[nBank].Create(nCount) : 0;
}

int LoadMeshBank(int nBank, const char* pName)
{
	return IsBank(nBank) ? LoadMeshFile(&g_MeshFile[nBank], pName) : 0;
}

Mesh* GetMeshBankMesh(int nBank, int32_t i)
{
	return IsBank(nBank) ? g_MeshFile[nBank].Get(i) : nullptr;
}

int32_t GetMeshBankCount(int nBank)
{
	return IsBank(nBank) ? g_MeshFile[nBank].GetNum() : 0;
}
