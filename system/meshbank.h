#pragma once

#include <cstdint>

#include "libimgp/xfu/mesh.h"

constexpr int MESH_BANK_MAX = 8;

// The kernel's mesh banks, empty at start.
extern MeshSet g_MeshFile[MESH_BANK_MAX];

// Empties every bank without giving blocks back: the kernel's pools start again.
void ResetMeshBanks();

// Each operation reports a bank outside 0 .. MESH_BANK_MAX - 1 and does nothing.
// A bank's meshes live in the pool of the process current when it was made or
// loaded; once that process has ended the bank reads as empty. Making or
// loading a bank again gives the meshes it held back when they are in the
// current pool, so a script that loads a bank each time it runs keeps one
// copy; a failed make or load leaves the bank as it was.
// The bank gets nCount empty meshes from the current pool; 1 when it did.
int CreateMeshBank(int nBank, int32_t nCount);
// Reads a ".mfu" file into the bank from the current pool; 1 when it did.
int LoadMeshBank(int nBank, const char* pName);
// Mesh i of the bank, or null for a bank or index out of range.
Mesh* GetMeshBankMesh(int nBank, int32_t i);
// The bank's mesh count, 0 for a bank out of range.
int32_t GetMeshBankCount(int nBank);
