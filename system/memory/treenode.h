#pragma once

// A tree node with a parent and a circular ring of siblings.
class CTreeNode {
public:
	CTreeNode() : pParent(nullptr), pNextSibling(this), pChildren(nullptr), pPrevSibling(this) {}
	virtual ~CTreeNode() {}

	// Leaves the parent's ring; a detached node stays detached.
	void Detach()
	{
		pPrevSibling->pNextSibling = pNextSibling;
		pNextSibling->pPrevSibling = pPrevSibling;
		pParent = nullptr;
		pNextSibling = pPrevSibling = this;
	}

	CTreeNode* pParent;
	CTreeNode* pNextSibling;
	CTreeNode* pChildren;  // the child sentinel of a CTreeParent
	CTreeNode* pPrevSibling;
};

// A node that holds children: the ring is sentinel, first, ..., last, sentinel.
class CTreeParent : public CTreeNode {
public:
	CTreeParent()
	{
		cChildSentinel.pParent = this;
		pChildren = &cChildSentinel;
	}
	CTreeParent(const CTreeParent&) = delete;
	CTreeParent& operator=(const CTreeParent&) = delete;

	void AddChild(CTreeNode* pChild)
	{
		pChild->Detach();
		pChild->pParent = this;
		pChild->pPrevSibling = cChildSentinel.pPrevSibling;
		pChild->pNextSibling = &cChildSentinel;
		cChildSentinel.pPrevSibling->pNextSibling = pChild;
		cChildSentinel.pPrevSibling = pChild;
	}

	CTreeNode cChildSentinel;
};
