#pragma once

#include <cstdint>

#include "libimgp/mat44.h"
#include "libimgp/xfu/structset.h"

// One item of the bone hierarchy: the indices of its children.
struct MotionItem {
	MotionItem() : pChildren(nullptr), nCount(0) {}

	// Gives back the children held before, then takes n indices, not set.
	int Create(int32_t n);
	void Release();

	int32_t* pChildren;
	int32_t nCount;
};

// The bone hierarchy: one item per bone, in bone order.
class MotionTree {
public:
	MotionTree() : pItems(nullptr), nNum_(0), nTopItem(0) {}
	MotionTree(const MotionTree&) = delete;
	MotionTree& operator=(const MotionTree&) = delete;

	// n items without children and no root; a block held before is not given back.
	int Create(int32_t n);
	MotionItem* Get(int32_t no);
	const MotionItem* Get(int32_t no) const;
	int32_t GetNum() const { return nNum_; }
	void Release();
	void Swap(MotionTree& other);

	MotionItem* pItems;
	int32_t nNum_;
	int32_t nTopItem;  // the root item
};

// True when every child index lies below nBones, no item is the child of two
// items and no item is its own ancestor. The same child twice under one
// parent is allowed: it is linked once.
bool IsMotionTreeSound(const MotionTree& cTree, int32_t nBones);

// A key of a track; also its 40-byte file form, field by field.
struct MotionKey {
	MotionKey() : time(0) {}

	float time;
	Vec3 translation;
	Vec3 rotation;  // radians
	Vec3 scale;
};

// The keys of one bone, in ascending time.
typedef StructSet<MotionKey> KeyTrack;

// The key animation: one track per bone, in bone order.
class KeyFile {
public:
	KeyFile() : nItemNum(0), nLength(0), pTracks(nullptr) {}
	KeyFile(const KeyFile&) = delete;
	KeyFile& operator=(const KeyFile&) = delete;

	// n tracks without keys; a block held before is not given back.
	int Create(int32_t n);
	KeyTrack* GetTrack(int32_t no);
	const KeyTrack* GetTrack(int32_t no) const;
	void Release();
	void Swap(KeyFile& other);

	int32_t nItemNum;
	int32_t nLength;  // in key-time units
	KeyTrack* pTracks;
};

// ".tfu" and ".kfu" files. A load returns 1 and replaces the records; a file
// that cannot be opened or is damaged returns 0 and leaves them as they were.
// A tree with a cycle, an item under two parents or a child index out of range
// is damaged. A save returns 1 when the whole file was written.
int LoadMotionTree(MotionTree* pTree, const char* pPath);
int SaveMotionTree(const MotionTree& cTree, const char* pPath);
int LoadKeyFile(KeyFile* pKeys, const char* pPath);
int SaveKeyFile(const KeyFile& cKeys, const char* pPath);
