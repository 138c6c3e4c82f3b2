/*
 * Loads and saves rest poses and computes the matrices of a linked bone hierarchy. Set and the two
 * Add methods prepare the bones, then BuildBindPose fixes the rest matrices and their inverses,
 * and UpdateMatrices can run for each new pose. Both walks loop over siblings and recurse into
 * children, so a parent's world matrix is ready before its children use it.
 */
#include "libimgp/xfu/xbone.h"

#include <cstring>

#include "libimgp/xfu/modelfile.h"
#include "system/util/textcopy.h"

namespace {
// 26 name bytes, two vectors of 12 and a float of 4.
constexpr size_t BONE_FILE_SZ = 54;

bool ReadBoneDataSet(CModelIn* pIn, BoneDataSet* pSet)
{
	int32_t nItemNum;
	if (!pIn->Count(&nItemNum, BONE_FILE_SZ)) return false;
	if (!GOS_VERIFY(nItemNum) || !pSet->Create(nItemNum)) return false;
	for (int32_t i = 0; i < nItemNum; ++i) {
		BoneData& cBone = *pSet->Get(i);
		pIn->Bytes(cBone.name, BONE_NAME_SZ);
		cBone.name[BONE_NAME_SZ - 1] = '\0';
		// The file holds rotation before position, the reverse of their order in BoneData.
		pIn->Vector(&cBone.rotation);
		pIn->Vector(&cBone.position);
		pIn->Float(&cBone.value);
	}
	return pIn->Ok();
}

void WriteBoneDataSet(CModelOut* pOut, const BoneDataSet& cSet)
{
	pOut->Int(cSet.GetNum());
	for (int32_t i = 0; i < cSet.GetNum(); ++i) {
		const BoneData& cBone = *cSet.Get(i);
		pOut->Bytes(cBone.name, BONE_NAME_SZ);
		pOut->Vector(cBone.rotation);
		pOut->Vector(cBone.position);
		pOut->Float(cBone.value);
	}
}

// Rz Rx Ry of Euler angles, for row vectors.
Mat44* RotationZXY(Mat44* pOut, const Vec3& r)
{
	Mat44 z, x, y;
	MatMul(pOut, MatRotateZ(&z, r.z), MatRotateX(&x, r.x));
	// The output is also an operand, so MatMul must allow the two to be the same matrix.
	return MatMul(pOut, pOut, MatRotateY(&y, r.y));
}

void SetRow3(Mat44* pM, const Vec3& t)
{
	pM->m[3][0] = t.x;
	pM->m[3][1] = t.y;
	pM->m[3][2] = t.z;
}

// The inverse of a rotation followed by a translation: the transposed
// rotation, and the translation turned back through it.
void RigidInverse(Mat44* pOut, const Mat44& w)
{
	// Holds only without scale, which is why the bind pose has none. With no rotation, a
	// translation of (1, 2, 3) becomes (-1, -2, -3).
	MatIdentity(pOut);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j) pOut->m[i][j] = w.m[j][i];
	for (int j = 0; j < 3; ++j)
		pOut->m[3][j] = -(w.m[3][0] * w.m[j][0] + w.m[3][1] * w.m[j][1] + w.m[3][2] * w.m[j][2]);
}
}

int LoadBoneDataSet(BoneDataSet* pSet, const char* pPath)
{
	return LoadModel(pSet, pPath, "fp && \"Load BoneDataSet erro\"", ReadBoneDataSet,
		[](BoneDataSet* p) { p->Release(); });
}

int SaveBoneDataSet(const BoneDataSet& cSet, const char* pPath)
{
	return SaveModel(cSet, pPath, "fp && \"Save BoneDataSet erro\"", WriteBoneDataSet);
}

CBone::CBone() : value(1.0f), scale(1, 1, 1), pFirstChild(nullptr), pNextSibling(nullptr), pUnused(nullptr)
{
	name[0] = '\0';
	for (Mat44* p : {&bindLocal, &bindWorld, &inverseBind, &animLocal, &animWorld, &skin}) MatIdentity(p);
}

void CBone::Set(const char* pName, const Vec3& cPosition, const Vec3& cRotation, float fValue)
{
	GOS_ASSERT(strlen(pName)<BONE_NAME_SZ);
	std::memset(name, 0, sizeof(name));
	CopyText(name, sizeof(name), pName);
	basePosition = position = cPosition;
	baseRotation = rotation = cRotation;
	value = fValue;
}

int CBone::AddChild(CBone* b)
{
	if (b == this) return 0;
	if (!pFirstChild) {
		pFirstChild = b;
		return 1;
	}
	return pFirstChild->AddSibling(b);
}

int CBone::AddSibling(CBone* b)
{
	CBone* pLast = this;
	for (;; pLast = pLast->pNextSibling) {
		// Compared before the end test, so a b that is already last is caught too; linking it to
		// itself would make the walks endless.
		if (pLast == b) return 0;
		if (!pLast->pNextSibling) break;
	}
	// Siblings already linked behind b come along with it.
	pLast->pNextSibling = b;
	return 1;
}

void CBone::BuildBindPose(const Mat44& cParent)
{
	for (CBone* b = this; b; b = b->pNextSibling) {
		RotationZXY(&b->bindLocal, b->baseRotation);
		SetRow3(&b->bindLocal, b->basePosition);
		MatMul(&b->bindWorld, &b->bindLocal, &cParent);
		RigidInverse(&b->inverseBind, b->bindWorld);
		if (b->pFirstChild) b->pFirstChild->BuildBindPose(b->bindWorld);
	}
}

void CBone::UpdateMatrices(const Mat44& cParent)
{
	for (CBone* b = this; b; b = b->pNextSibling) {
		Mat44 s;
		RotationZXY(&b->animLocal, b->rotation);
		// With row vectors this scales after the rotation, along the parent's axes. The
		// translation is set afterwards and so stays unscaled.
		MatMul(&b->animLocal, &b->animLocal, MatScale(&s, b->scale.x, b->scale.y, b->scale.z));
		SetRow3(&b->animLocal, b->position);
		MatMul(&b->animWorld, &b->animLocal, &cParent);
		// Needs inverseBind from BuildBindPose. For a skeleton in its rest pose with scale 1, the
		// product is the identity, up to rounding, and vertices stay where they were.
		MatMul(&b->skin, &b->inverseBind, &b->animWorld);
		if (b->pFirstChild) b->pFirstChild->UpdateMatrices(b->animWorld);
	}
}
