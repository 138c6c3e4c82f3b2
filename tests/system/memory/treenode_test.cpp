/*
 * Tests how tree nodes are linked under a parent. Siblings form a ring closed by a sentinel node,
 * which pChildren points to, and AddChild puts a node just before that sentinel, at the end.
 */
#include <gtest/gtest.h>

#include "system/memory/treenode.h"

namespace {

TEST(TreeNode, AddChildAppendsToTheRing)
{
	CTreeParent parent;
	CTreeNode a, b;
	parent.AddChild(&a);
	parent.AddChild(&b);
	CTreeNode* pSentinel = parent.pChildren;
	EXPECT_EQ(pSentinel->pParent, &parent);
	EXPECT_EQ(pSentinel->pNextSibling, &a);
	EXPECT_EQ(a.pNextSibling, &b);
	EXPECT_EQ(b.pNextSibling, pSentinel);
	EXPECT_EQ(pSentinel->pPrevSibling, &b);
	EXPECT_EQ(b.pPrevSibling, &a);
	EXPECT_EQ(a.pParent, &parent);
	EXPECT_EQ(b.pParent, &parent);
}

TEST(TreeNode, AddingToAnotherParentLeavesTheFirstRing)
{
	CTreeParent first, second;
	CTreeNode a, b;
	first.AddChild(&a);
	first.AddChild(&b);
	// No Detach is needed first: AddChild takes the node out of its old ring, closing the gap
	// round b.
	second.AddChild(&a);
	EXPECT_EQ(first.pChildren->pNextSibling, &b);
	EXPECT_EQ(b.pPrevSibling, first.pChildren);
	EXPECT_EQ(a.pParent, &second);
	EXPECT_EQ(a.pNextSibling, second.pChildren);
	EXPECT_EQ(second.pChildren->pNextSibling, &a);
}

TEST(TreeNode, DetachedNodeStaysDetached)
{
	CTreeParent parent;
	CTreeNode a, b, c;
	parent.AddChild(&a);
	parent.AddChild(&b);
	parent.AddChild(&c);
	b.Detach();
	EXPECT_EQ(a.pNextSibling, &c);
	EXPECT_EQ(c.pPrevSibling, &a);
	EXPECT_EQ(b.pParent, nullptr);
	EXPECT_EQ(b.pNextSibling, &b);
	EXPECT_EQ(b.pPrevSibling, &b);
	// A detached node links to itself, so a second Detach changes nothing but itself and leaves a
	// and c joined.
	b.Detach();
	EXPECT_EQ(b.pNextSibling, &b);
	EXPECT_EQ(a.pNextSibling, &c);
}

}  // namespace
