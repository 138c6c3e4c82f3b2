/*
 * Loads a skinned model from five files and writes its posed vertices into a caller's mesh. Load
 * builds everything in a local model and swaps it in only when each step succeeded. Update then
 * poses the skeleton from the keys and skins mesh 0 with it, so it needs a successful Load first.
 */
#include "libimgp/xfu/skinmodel.h"

#include <utility>

CSkinModel gSkinModel;

int CSkinModel::Load(const char* pMeshPath, const char* pBonePath, const char* pTreePath, const char* pAttachPath,
	const char* pKeyPath)
{
	CSkinModel cLoaded;
	// The chain stops at the first failure, and its order matters: FitsTogether proves that mesh 0
	// exists before it is dereferenced for the copy.
	const bool bLoaded = LoadMeshFile(&cLoaded.cMeshSet, pMeshPath) &&
		LoadBoneDataSet(&cLoaded.cBoneDataSet, pBonePath) && LoadMotionTree(&cLoaded.cMotionTree, pTreePath) &&
		LoadAttachVtoB(&cLoaded.cAttachVtoB, pAttachPath) && LoadKeyFile(&cLoaded.cKeyFile, pKeyPath) &&
		cLoaded.FitsTogether() && BuildSkeleton(&cLoaded.cSkeleton, cLoaded.cMotionTree, cLoaded.cBoneDataSet) &&
		Mesh::Copy(&cLoaded.cMesh, *cLoaded.cMeshSet.Get(0));
	if (!bLoaded) {
		cLoaded.Release();
		return 0;
	}
	Swap(cLoaded);
	return 1;
}

bool CSkinModel::FitsTogether() const
{
	if (!GOS_VERIFY(cMeshSet.GetNum())) return false;
	const Mesh& cSrc = *cMeshSet.Get(0);
	const int32_t nBones = cBoneDataSet.GetNum();
	GOS_ASSERT(cAttachVtoB.GetNum()==cSrc.nVerticesNum);
	GOS_ASSERT(cKeyFile.nItemNum >= nBones);
	bool bFits = cAttachVtoB.GetNum() == cSrc.nVerticesNum && cKeyFile.nItemNum >= nBones;
	// The lookup comes before && bFits, so one missing bone makes the result false and later hits
	// cannot undo it.
	for (int32_t i = 0; bFits && i < cAttachVtoB.GetNum(); ++i)
		for (uint8_t nBone : cAttachVtoB.Get(i)->bone) bFits = cBoneDataSet.Get(nBone) != nullptr && bFits;
	return bFits;
}

void CSkinModel::Release()
{
	ReleaseMeshSet(&cMeshSet);
	cMesh.Release();
	cBoneDataSet.Release();
	cMotionTree.Release();
	cAttachVtoB.Release();
	cKeyFile.Release();
	cSkeleton.Release();
}

void CSkinModel::Drop()
{
	CSkinModel cEmpty;
	Swap(cEmpty);
}

void CSkinModel::Swap(CSkinModel& other)
{
	// Load and Drop rely on this list: a member left out would not reach the live model.
	cMeshSet.Swap(other.cMeshSet);
	std::swap(cMesh, other.cMesh);
	cBoneDataSet.Swap(other.cBoneDataSet);
	cMotionTree.Swap(other.cMotionTree);
	cAttachVtoB.Swap(other.cAttachVtoB);
	cKeyFile.Swap(other.cKeyFile);
	std::swap(cSkeleton.nTopItem, other.cSkeleton.nTopItem);
	cSkeleton.cBones.Swap(other.cSkeleton.cBones);
}

int CSkinModel::CopyMesh(Mesh* pTarget) const
{
	const Mesh* pSrc = cMeshSet.Get(0);
	return pSrc ? Mesh::Copy(pTarget, *pSrc) : 0;
}

void CSkinModel::Update(Mesh* pTarget, float fPhase)
{
	const Mesh* pSrc = cMeshSet.Get(0);
	if (!pSrc) return;
	// Phase becomes key time: length 60 at phase 0.5 gives 30.
	PoseSkeleton(&cSkeleton, cKeyFile, (float)cKeyFile.nLength * fPhase);
	SkinMesh(pTarget, *pSrc, cAttachVtoB, cSkeleton);
}
