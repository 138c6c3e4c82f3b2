/*
 * Loads and saves the records that tie vertices to bones, builds a skeleton, poses it from key
 * tracks and moves mesh vertices with it. BuildSkeleton comes first: it links the bones and runs
 * the bind pose pass. For each pose, SampleSkeletonKeys then writes the bones' rotation, scale and
 * position, UpdateSkeletonMatrices works from these down the tree, and SkinMesh reads the
 * resulting skin matrices. The bones in CSkeleton are the state these steps share, so skinning
 * before the update would use the previous pose.
 */
#include "libimgp/xfu/xskin.h"

#include <cmath>
#include <cstring>

#include "libimgp/xfu/modelfile.h"

namespace {
// Three bone bytes, one spare byte and three 4-byte floats.
constexpr size_t ATTACH_FILE_SZ = 16;
constexpr uint32_t UNATTACHED_COLOUR = 0x00FFFFFF;

bool ReadAttachVtoB(CModelIn* pIn, AttachVtoB* pSet)
{
	int32_t nItemNum;
	if (!pIn->Count(&nItemNum, ATTACH_FILE_SZ)) return false;
	if (!GOS_VERIFY(nItemNum) || !pSet->Create(nItemNum)) return false;
	for (int32_t i = 0; i < nItemNum; ++i) {
		VertexAttach& a = *pSet->Get(i);
		pIn->Bytes(a.bone, sizeof(a.bone));
		pIn->Byte(&a.spare);
		for (float& w : a.weight) pIn->Float(&w);
	}
	// The reads in the loop are not checked one by one; this single answer decides whether the
	// records count.
	return pIn->Ok();
}

// The order of the fields must match ReadAttachVtoB.
void WriteAttachVtoB(CModelOut* pOut, const AttachVtoB& cSet)
{
	pOut->Int(cSet.GetNum());
	for (int32_t i = 0; i < cSet.GetNum(); ++i) {
		const VertexAttach& a = *cSet.Get(i);
		pOut->Bytes(a.bone, sizeof(a.bone));
		pOut->Byte(a.spare);
		for (float w : a.weight) pOut->Float(w);
	}
}

// f = 0 gives a and f = 1 gives b. Rotations pass through here too, each component on its own.
Vec3 Lerp(const Vec3& a, const Vec3& b, float f)
{
	return Vec3(b.x * f + a.x * (1 - f), b.y * f + a.y * (1 - f), b.z * f + a.z * (1 - f));
}

// p as a row vector times m, without the division.
Float4 MatRow(const Mat44& m, int i)
{
	Float4 r;
	std::memcpy(&r, m.m[i], sizeof(r));
	return r;
}

// The point as a row vector times the matrix, without a division: x', y'
// and z' (and a w' that is not used) formed together, each as x m0j + y m1j
// + z m2j + m3j in that order.
Float4 RowTransform(const Vertex& p, const Mat44& m)
{
	return MatRow(m, 0) * p.x + MatRow(m, 1) * p.y + MatRow(m, 2) * p.z + MatRow(m, 3);
}

// Runs a CBone pass from the root, with the identity standing in for a parent's matrix; without a
// root bone nothing happens.
void RootPass(CSkeleton* pSkeleton, void (CBone::*pPass)(const Mat44&))
{
	CBone* pRoot = pSkeleton->cBones.Get(pSkeleton->nTopItem);
	Mat44 cIdentity;
	if (pRoot) (pRoot->*pPass)(*MatIdentity(&cIdentity));
}
}

int LoadAttachVtoB(AttachVtoB* pSet, const char* pPath)
{
	return LoadModel(pSet, pPath, "fp && \"Load erro\"", ReadAttachVtoB, [](AttachVtoB* p) { p->Release(); });
}

int SaveAttachVtoB(const AttachVtoB& cSet, const char* pPath)
{
	return SaveModel(cSet, pPath, "fp && \"Save  erro\"", WriteAttachVtoB);
}

int CSkeleton::Create(int32_t n)
{
	return cBones.Create(n);
}

void CSkeleton::Release()
{
	// After this no index names a root until the skeleton is built again.
	nTopItem = -1;
	cBones.Release();
}

int BuildSkeleton(CSkeleton* pSkeleton, const MotionTree& cTree, const BoneDataSet& cBoneData)
{
	const int32_t n = cBoneData.GetNum();
	if (!GOS_VERIFY(n <= SKELETON_BONE_MAX) || !pSkeleton->Create(n)) return 0;
	for (int32_t i = 0; i < n; ++i) {
		const BoneData& d = *cBoneData.Get(i);
		pSkeleton->cBones.Get(i)->Set(d.name, d.position, d.rotation, d.value);
	}
	pSkeleton->nTopItem = cTree.nTopItem;
	bool bSound = pSkeleton->cBones.Get(pSkeleton->nTopItem) != nullptr;
	for (int32_t j = 0; j < cTree.GetNum(); ++j) {
		const MotionItem& cItem = *cTree.Get(j);
		// Get stands before bSound so that it is called for each item, even after an earlier one
		// has failed.
		bSound = pSkeleton->cBones.Get(j) != nullptr && bSound;
		for (int32_t k = 0; k < cItem.nCount; ++k) {
			const int32_t cidx = cItem.pChildren[k];
			GOS_ASSERT(cidx < (int)pSkeleton->cBones.GetNum());
			bSound = cidx >= 0 && cidx < n && bSound;
		}
	}
	// The tree as a whole is examined only once the root and each child index are known to name a
	// bone.
	if (bSound) {
		bSound = IsMotionTreeSound(cTree, n);
		GOS_ASSERT(IsMotionTreeSound(cTree, n));
	}
	if (!bSound) {
		pSkeleton->Release();
		return 0;
	}
	// Links are made only after all checks, so AddChild is not handed a null bone and a refused
	// tree leaves nothing half linked.
	for (int32_t j = 0; j < cTree.GetNum(); ++j) {
		const MotionItem& cItem = *cTree.Get(j);
		for (int32_t k = 0; k < cItem.nCount; ++k)
			pSkeleton->cBones.Get(j)->AddChild(pSkeleton->cBones.Get(cItem.pChildren[k]));
	}
	// The pass starts at the root and follows the links, so it has to come after them.
	RootPass(pSkeleton, &CBone::BuildBindPose);
	return 1;
}

int SampleTrack(const KeyTrack& cTrack, float t, Vec3* pRotation, Vec3* pScale, Vec3* pTranslation)
{
	const int32_t nKeys = cTrack.GetNum();
	if (nKeys == 0) {
		GOS_ASSERT(0);
		return 0;
	}
	const MotionKey* pKeys = cTrack.Get(0);
	if (t < 0) t = 0;
	// Taking the last key as the end needs keys in ascending order of time.
	if (t > pKeys[nKeys - 1].time) t = pKeys[nKeys - 1].time;
	// One key holds at every t; so does the first key before its own time.
	const MotionKey* pA = pKeys;
	const MotionKey* pB = pKeys;
	float f = 0;
	bool bFound = nKeys == 1;
	for (int32_t i = 0; !bFound && i + 1 < nKeys; ++i) {
		// The first pair that encloses t is used. With keys at 0, 10 and 20, t = 15 picks the
		// second pair and f = 0.5; t = 10 picks the first pair with f = 1, which is the same key
		// as the next pair's start.
		if (pKeys[i].time <= t && t <= pKeys[i + 1].time) {
			pA = pKeys + i;
			pB = pA + 1;
			const float fSpan = pB->time - pA->time;
			// Two keys at the same time would divide by 0; the earlier one is taken.
			f = fSpan != 0 ? (t - pA->time) / fSpan : 0;
			bFound = true;
		}
	}
	if (!bFound) GOS_ASSERT(0);
	*pRotation = Lerp(pA->rotation, pB->rotation, f);
	*pScale = Lerp(pA->scale, pB->scale, f);
	*pTranslation = Lerp(pA->translation, pB->translation, f);
	return 1;
}

void SampleSkeletonKeys(CSkeleton* pSkeleton, const KeyFile& cKeys, float t)
{
	for (int32_t i = 0; i < pSkeleton->cBones.GetNum(); ++i) {
		CBone& b = *pSkeleton->cBones.Get(i);
		// Tracks belong to bones by index: bone i follows track i.
		const KeyTrack* pTrack = cKeys.GetTrack(i);
		if (!pTrack || !SampleTrack(*pTrack, t, &b.rotation, &b.scale, &b.position)) {
			// All three values are set again, so nothing of an earlier pose stays in a bone
			// without keys.
			b.rotation = b.baseRotation;
			b.position = b.basePosition;
			b.scale = Vec3(1, 1, 1);
		}
	}
}

void UpdateSkeletonMatrices(CSkeleton* pSkeleton)
{
	RootPass(pSkeleton, &CBone::UpdateMatrices);
}

void PoseSkeleton(CSkeleton* pSkeleton, const KeyFile& cKeys, float t)
{
	SampleSkeletonKeys(pSkeleton, cKeys, t);
	UpdateSkeletonMatrices(pSkeleton);
}

void SkinMesh(Mesh* pDst, const Mesh& cSrc, const AttachVtoB& cAttachVtoB, const CSkeleton& cSkeleton)
{
	GOS_ASSERT(pDst->nVerticesNum==cSrc.nVerticesNum);
	GOS_ASSERT(cAttachVtoB.GetNum()==cSrc.nVerticesNum);
	// The counts are tested again so that a mismatch ends the call whatever GOS_ASSERT does; the
	// loop indexes all three arrays by i.
	if (pDst->nVerticesNum != cSrc.nVerticesNum || cAttachVtoB.GetNum() != cSrc.nVerticesNum) return;
	if (cSrc.nVerticesNum <= 0) return;
	const VertexAttach* pAttach = cAttachVtoB.Get(0);
	// With no bones the pointer is null but is not followed, because each bone index is then at or
	// above nBones.
	const CBone* pBones = cSkeleton.cBones.GetNum() > 0 ? cSkeleton.cBones.Get(0) : nullptr;
	const int32_t nBones = cSkeleton.cBones.GetNum();
	const int32_t nVertices = cSrc.nVerticesNum;
	const Vertex* pFrom = cSrc.pVertices;
	Vertex* pTo = pDst->pVertices;
	for (int32_t i = 0; i < nVertices; ++i) {
		const Vertex& p = pFrom[i];
		const VertexAttach& a = pAttach[i];
		Vertex& q = pTo[i];
		// The other weights and the bone indices are not looked at for such a vertex.
		if (std::isnan(a.weight[0])) {
			q.x = p.x;
			q.y = p.y;
			q.z = p.z;
			q.colour = UNATTACHED_COLOUR;
			continue;
		}
		// A bone of the skeleton named again moves the vertex to the same place.
		const auto fMoved = [&](int b) {
			const uint8_t nBone = a.bone[b];
			// An index beyond the skeleton leaves its share of the vertex at the source position;
			// the call to Get is made only for its report.
			if (nBone >= nBones) {
				cSkeleton.cBones.Get(nBone);  // reported
				return Float4{p.x, p.y, p.z, 0};
			}
			return RowTransform(p, pBones[nBone].skin);
		};
		const Float4 m0 = fMoved(0);
		// Bones 4, 4, 7 need two transforms, not three. An unknown bone is not reused, so fMoved
		// reports each naming of it.
		const bool bKnown0 = a.bone[0] < nBones;
		const Float4 m1 = bKnown0 && a.bone[1] == a.bone[0] ? m0 : fMoved(1);
		const Float4 m2 = bKnown0 && a.bone[2] == a.bone[0] ? m0
			: a.bone[1] < nBones && a.bone[2] == a.bone[1] ? m1
			: fMoved(2);
		// Each coordinate (w0 q0 + w1 q1) + w2 q2.
		const Float4 sum = (m0 * a.weight[0] + m1 * a.weight[1]) + m2 * a.weight[2];
		// The weights are used as stored and not scaled to a sum of 1; a smaller sum would pull
		// the vertex toward the origin.
		q.x = sum[0];
		q.y = sum[1];
		q.z = sum[2];
	}
}
