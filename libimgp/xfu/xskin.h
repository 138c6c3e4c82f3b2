#pragma once

#include <cstdint>

#include "libimgp/xfu/mesh.h"
#include "libimgp/xfu/motion.h"
#include "libimgp/xfu/xbone.h"

// The bones one vertex follows, with their weights; also its 16-byte file form.
// A weight 0 that is not a number marks a vertex that follows no bone.
struct VertexAttach {
	VertexAttach() : bone{0, 0, 0}, weight{0, 0, 0} {}

	uint8_t bone[3];
	uint8_t spare;  // kept as the file has it
	float weight[3];
};

typedef StructSet<VertexAttach> AttachVtoB;

// ".avbfu" files. A load returns 1 and replaces the records; a file that
// cannot be opened, has no record or is damaged returns 0 and leaves them as
// they were. A save returns 1 when the whole file was written.
int LoadAttachVtoB(AttachVtoB* pSet, const char* pPath);
int SaveAttachVtoB(const AttachVtoB& cSet, const char* pPath);

// Vertices name bones by 8-bit indices, so a skeleton has at most this many.
constexpr int32_t SKELETON_BONE_MAX = 256;

class CSkeleton {
public:
	CSkeleton() : nTopItem(0) {}

	// n bones with empty names, unlinked, at rest.
	int Create(int32_t n);
	// Gives the bones back to the current pool.
	void Release();

	int32_t nTopItem;  // the root bone
	StructSet<CBone> cBones;
};

// Bones from the bone data, linked as the tree says, with their rest pose;
// bones the root does not reach keep identity matrices. 0, with the skeleton
// given back, when the tree does not fit the bones.
int BuildSkeleton(CSkeleton* pSkeleton, const MotionTree& cTree, const BoneDataSet& cBoneData);
// The track's rotation, scale and translation at time t, clamped to 0 .. the
// last key. 0 for a track without keys (the outputs stay as they were).
int SampleTrack(const KeyTrack& cTrack, float t, Vec3* pRotation, Vec3* pScale, Vec3* pTranslation);
// Every bone takes its track's pose at t; a bone whose track has no key takes
// its rest pose.
void SampleSkeletonKeys(CSkeleton* pSkeleton, const KeyFile& cKeys, float t);
// The current pose's matrices and skin matrices, from the root down.
void UpdateSkeletonMatrices(CSkeleton* pSkeleton);
void PoseSkeleton(CSkeleton* pSkeleton, const KeyFile& cKeys, float t);
// The source positions moved by the skin matrices of their bones into pDst,
// which must have as many vertices; vertices that follow no bone keep their
// position and get colour 0x00FFFFFF. Nothing else of pDst changes.
void SkinMesh(Mesh* pDst, const Mesh& cSrc, const AttachVtoB& cAttachVtoB, const CSkeleton& cSkeleton);
