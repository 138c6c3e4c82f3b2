#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "system/gosassert.h"

// Model data takes its blocks from the pool of the process current at its
// creation and dies with that process.
void* ModelAlloc(size_t nBytes);
// Gives a block back to the current process's pool; null is ignored.
void ModelFree(void* p);

// n records from the current pool, each in its initial state (its default
// constructor); null when n is negative or the pool has no room.
template <class T>
T* ModelNewArray(int32_t n)
{
	if (n < 0) return nullptr;
	T* p = static_cast<T*>(ModelAlloc((size_t)n * sizeof(T)));
	if (p)
		for (int32_t i = 0; i < n; ++i) new (p + i) T;
	return p;
}

template <class T>
void ModelDeleteArray(T* p, int32_t n)
{
	if (!p) return;
	for (int32_t i = 0; i < n; ++i) p[i].~T();
	ModelFree(p);
}

// A counted array of records in the current process's pool.
template <class T>
class StructSet {
public:
	StructSet() : nNum_(0), pItems_(nullptr) {}
	StructSet(const StructSet&) = delete;
	StructSet& operator=(const StructSet&) = delete;

	// n fresh records. A block held before is not given back: it stays in its
	// pool until that process ends. 0 and an empty set when the pool has no room.
	int Create(int32_t n)
	{
		pItems_ = ModelNewArray<T>(n);
		nNum_ = pItems_ ? n : 0;
		return pItems_ != nullptr;
	}
	// Record no, or null for an index outside the set.
	T* Get(int32_t no) { return const_cast<T*>(static_cast<const StructSet*>(this)->Get(no)); }
	const T* Get(int32_t no) const
	{
		GOS_ASSERT(no< nNum_);
		GOS_ASSERT(no >= 0);
		return no >= 0 && no < nNum_ ? pItems_ + no : nullptr;
	}
	int32_t GetNum() const { return nNum_; }
	// Gives the records' block back to the current pool; the set is empty after.
	// Blocks the records own are theirs to give back first.
	void Release()
	{
		ModelDeleteArray(pItems_, nNum_);
		pItems_ = nullptr;
		nNum_ = 0;
	}
	// Exchanges the records of two sets: a finished load takes its records over so.
	void Swap(StructSet& other)
	{
		const int32_t n = nNum_;
		T* p = pItems_;
		nNum_ = other.nNum_;
		pItems_ = other.pItems_;
		other.nNum_ = n;
		other.pItems_ = p;
	}

protected:
	int32_t nNum_;
	T* pItems_;
};
