#pragma once

#include "libimgp/xfu/xskin.h"

// A skinned model from its five files: mesh 0 of the mesh set follows the
// skeleton through the attachments, posed by the key animation.
class CSkinModel {
public:
	CSkinModel() {}
	CSkinModel(const CSkinModel&) = delete;
	CSkinModel& operator=(const CSkinModel&) = delete;

	// Loads the five files into the current pool and builds the skeleton. 1
	// when every file loaded and they fit together (one attachment per vertex
	// of mesh 0, attachment bones and tree items within the bones, a track per
	// bone); otherwise 0, the model stays as it was and the new blocks go back
	// to the pool.
	int Load(const char* pMeshPath, const char* pBonePath, const char* pTreePath, const char* pAttachPath,
		const char* pKeyPath);
	// Makes pTarget a copy of mesh 0, once, before Update writes its positions.
	int CopyMesh(Mesh* pTarget) const;
	// Poses the model at fPhase (0 to 1 of the animation, clamped) and writes
	// the skinned positions into pTarget. Allocates nothing.
	void Update(Mesh* pTarget, float fPhase);
	// Forgets the model without giving its blocks back, for a model whose
	// pool has gone with its process; it is empty after.
	void Drop();

	MeshSet cMeshSet;
	Mesh cMesh;  // a copy of mesh 0
	BoneDataSet cBoneDataSet;
	MotionTree cMotionTree;
	AttachVtoB cAttachVtoB;
	KeyFile cKeyFile;
	CSkeleton cSkeleton;

private:
	bool FitsTogether() const;
	void Release();
	void Swap(CSkinModel& other);
};

extern CSkinModel gSkinModel;
