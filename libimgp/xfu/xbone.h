#pragma once

#include <cstdint>

#include "libimgp/mat44.h"
#include "libimgp/xfu/structset.h"

constexpr int BONE_NAME_SZ = 26;  // 25 characters and the NUL

// One bone of the bone data: its rest pose.
struct BoneData {
	BoneData() { name[0] = '\0'; }

	char name[BONE_NAME_SZ];
	Vec3 position;
	Vec3 rotation;  // Euler angles, radians
	float value;    // carried along, not used
};

typedef StructSet<BoneData> BoneDataSet;

// ".bfu" files. A load returns 1 and replaces the bones; a file that cannot be
// opened, has no bone or is damaged returns 0 and leaves them as they were.
// Every name is ended within its 26 bytes. A save returns 1 when the whole
// file was written.
int LoadBoneDataSet(BoneDataSet* pSet, const char* pPath);
int SaveBoneDataSet(const BoneDataSet& cSet, const char* pPath);

// A bone of a skeleton. Its matrices take row vectors: a point is the row
// (x, y, z, 1) times the matrix, translation in row 3, and a world matrix is
// the local matrix times the parent's world matrix.
class CBone {
public:
	CBone();
	virtual ~CBone() {}

	// Copies a name of at most 25 characters and the rest pose, which is also
	// the current pose.
	void Set(const char* pName, const Vec3& position, const Vec3& rotation, float fValue);
	// Links b as the last child or sibling; 0 when b is this bone or already
	// in the chain.
	int AddChild(CBone* b);
	int AddSibling(CBone* b);
	// The rest pose matrices of this bone, its later siblings (under pParent)
	// and its children (under this bone's world matrix).
	void BuildBindPose(const Mat44& cParent);
	// The same walk for the current pose and the skin matrices.
	void UpdateMatrices(const Mat44& cParent);

	char name[BONE_NAME_SZ];
	Vec3 basePosition;
	Vec3 baseRotation;
	float value;
	Vec3 position;
	Vec3 rotation;
	Vec3 scale;
	Mat44 bindLocal;
	Mat44 bindWorld;
	Mat44 inverseBind;
	Mat44 animLocal;
	Mat44 animWorld;
	Mat44 skin;  // inverse bind times animated world
	CBone* pFirstChild;
	CBone* pNextSibling;
	CBone* pUnused;
};
