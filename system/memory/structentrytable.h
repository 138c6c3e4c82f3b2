#pragma once

#include <cstddef>

#include "system/gosassert.h"

// N buckets, each a circular list threaded through the entries' own next and
// prev links, with a whole T as the sentinel of every bucket. An entry whose
// prev is NULL is in no bucket. While a walk is open (m_atomicCount > 0) the
// table refuses every change.
template <class T, int N>
class CStructEntryTable {
public:
	class Iterator {
	public:
		Iterator() : m_pO(nullptr), nBucket_(0), pCurrent_(nullptr) {}
		// A walk still open is ended here so the table's guard does not stay up.
		~Iterator()
		{
			if (!GOS_VERIFY(NULL==m_pO)) End();
		}
		Iterator(const Iterator&) = delete;
		Iterator& operator=(const Iterator&) = delete;

		// Opens a walk of bucket n; the guard is raised even when NULL comes back.
		T* Begin(CStructEntryTable* pTable, int n)
		{
			if (!GOS_VERIFY(NULL==m_pO)) End();
			m_pO = pTable;
			m_pO->m_atomicCount++;
			pCurrent_ = nullptr;
			if (n < 0 || n >= m_pO->nBucketNum_) return nullptr;
			nBucket_ = n;
			T* pFirst = m_pO->cHeads_[n].next;
			if (pFirst == &m_pO->cHeads_[n]) return nullptr;
			pCurrent_ = pFirst;
			return pFirst;
		}

		T* Next()
		{
			if (!pCurrent_) return nullptr;
			pCurrent_ = pCurrent_->next;
			if (pCurrent_ == &m_pO->cHeads_[nBucket_]) pCurrent_ = nullptr;
			return pCurrent_;
		}

		void End()
		{
			if (!GOS_VERIFY(m_pO)) return;
			m_pO->LeaveWalk();
			m_pO = nullptr;
			pCurrent_ = nullptr;
		}

	private:
		CStructEntryTable* m_pO;
		int nBucket_;
		T* pCurrent_;
	};

	CStructEntryTable() : nBucketNum_(N), m_atomicCount(0) { Init(); }
	CStructEntryTable(const CStructEntryTable&) = delete;
	CStructEntryTable& operator=(const CStructEntryTable&) = delete;

	// Empties every bucket; entries linked before keep their own links.
	void Init()
	{
		if (!IsUnlocked()) return;
		m_atomicCount = 0;
		nBucketNum_ = N;
		for (T& cHead : cHeads_) cHead.next = cHead.prev = &cHead;
	}

	// Appends pEntry at the end of bucket n; 1 when it was linked.
	int Insert(T* pEntry, int n)
	{
		if (!IsUnlocked()) return 0;
		if (n < 0 || n >= nBucketNum_) return 0;
		if (!GOS_VERIFY(NULL==pEntry->prev)) return 0;
		T* pHead = &cHeads_[n];
		pEntry->prev = pHead->prev;
		pEntry->next = pHead;
		pHead->prev->next = pEntry;
		pHead->prev = pEntry;
		return 1;
	}

	// Unlinks pEntry; an entry in no bucket is left as it is.
	T* Remove(T* pEntry)
	{
		if (!IsUnlocked()) return pEntry;
		if (pEntry->prev) {
			pEntry->prev->next = pEntry->next;
			pEntry->next->prev = pEntry->prev;
			pEntry->next = pEntry->prev = nullptr;
		}
		return pEntry;
	}

	// Unlinks and returns the first entry of bucket n, NULL when there is none.
	T* PopFront(int n)
	{
		if (!IsUnlocked()) return nullptr;
		if (n < 0 || n >= nBucketNum_) return nullptr;
		T* pFirst = cHeads_[n].next;
		if (pFirst == &cHeads_[n]) return nullptr;
		return Remove(pFirst);
	}

	int GetAtomicCount() const { return m_atomicCount; }

private:
	bool IsUnlocked() const
	{
		GOS_ASSERT(0==m_atomicCount);
		return 0==m_atomicCount;
	}
	void LeaveWalk()
	{
		m_atomicCount--;
		GOS_ASSERT(m_atomicCount>=0);
	}

	T cHeads_[N];
	int nBucketNum_;
	int m_atomicCount;
};
