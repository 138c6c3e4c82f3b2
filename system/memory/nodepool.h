#pragma once

#include <cstdint>
#include <new>

#include "system/memory/mcb.h"

// A fixed pool of equal nodes carved once from a memory pool. Free nodes are
// chained through next with prev NULL. The node array dies with that pool.
template <class T>
class CNodePool {
public:
	CNodePool() : pNodes_(nullptr), nNodeCount_(0), pFreeHead_(nullptr), nFreeCount_(0) {}
	CNodePool(const CNodePool&) = delete;
	CNodePool& operator=(const CNodePool&) = delete;

	// Builds n nodes in one block of pMcb, all free, node 0 first. When the
	// block cannot be had (the pool reports it) no node is free.
	void Init(uint16_t n, CMcb* pMcb)
	{
		pFreeHead_ = pNodes_ = nullptr;
		nNodeCount_ = 0;
		nFreeCount_ = 0;
		if (n == 0) return;
		void* pBlock = pMcb->Alloc(sizeof(T) * n);
		if (!pBlock) return;
		pNodes_ = static_cast<T*>(pBlock);
		nNodeCount_ = n;
		for (uint16_t i = 0; i < n; i++) {
			T* pNode = ::new (&pNodes_[i]) T();
			pNode->prev = nullptr;
			pNode->next = (i + 1 < n) ? &pNodes_[i + 1] : nullptr;
		}
		pFreeHead_ = pNodes_;
		nFreeCount_ = n;
	}

	// The node pushed last comes out first; NULL when none is free.
	T* PopNode()
	{
		T* pNode = pFreeHead_;
		if (!pNode) return nullptr;
		pFreeHead_ = pNode->next;
		pNode->next = nullptr;
		nFreeCount_--;
		return pNode;
	}

	// A node must be pushed at most once per pop.
	void PushNode(T* pNode)
	{
		pNode->next = pFreeHead_;
		pFreeHead_ = pNode;
		nFreeCount_++;
	}

	int GetFreeCount() const { return nFreeCount_; }

protected:
	T* pNodes_;
	uint16_t nNodeCount_;

private:
	T* pFreeHead_;
	int nFreeCount_;
};
