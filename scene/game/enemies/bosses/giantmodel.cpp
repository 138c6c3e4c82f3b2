#include "scene/game/enemies/bosses/giantmodel.h"

#include "libimgp/xfu/skinmodel.h"
#include "scene/game/stage/monsfactory.h"
#include "system/gos.h"
#include "system/meshbank.h"
#include "system/processref.h"

namespace {

ProcessRef gOwner = {nullptr, 0};  // the process whose pool holds the model

// True while the model is loaded in a live process; dropped once that process has ended.
bool IsLoaded()
{
	if (gOwner.pProcess && !ResolveProcessRef(gOwner)) {
		gSkinModel.Drop();
		gOwner = ProcessRef{nullptr, 0};
	}
	return gOwner.pProcess != nullptr;
}

// Mesh 0 of the bank, or null when the bank has none.
Mesh* BankMesh()
{
	return GetMeshBankCount(MONS_MESH_BANK) ? GetMeshBankMesh(MONS_MESH_BANK, 0) : nullptr;
}

// Mesh 0 of the bank when it holds the model's copy.
Mesh* ReadyMesh()
{
	Mesh* pMesh = BankMesh();
	const Mesh* pSource = gSkinModel.cMeshSet.GetNum() ? gSkinModel.cMeshSet.Get(0) : nullptr;
	if (!pMesh || !pSource || !pMesh->pVertices || pMesh->nVerticesNum != pSource->nVerticesNum) return nullptr;
	return pMesh;
}

}  // namespace

bool PrepareGiantModel()
{
	if (!IsLoaded()) {
		gSkinModel.Drop();
		if (!gSkinModel.Load(GIANT_MESH_FILE, GIANT_BONE_FILE, GIANT_TREE_FILE, GIANT_ATTACH_FILE, GIANT_KEY_FILE))
			return false;
		gOwner = MakeProcessRef(GOS.GetContext());
	}
	if (ReadyMesh()) return true;
	Mesh* pMesh = BankMesh();
	return pMesh && gSkinModel.CopyMesh(pMesh) && ReadyMesh();
}

void PoseGiantModel(float fPhase)
{
	if (!IsLoaded()) return;
	if (Mesh* pMesh = ReadyMesh()) gSkinModel.Update(pMesh, fPhase);
}
