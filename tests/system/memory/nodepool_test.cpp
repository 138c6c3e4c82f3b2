/*
 * Checks a pool that carves a fixed number of nodes out of one memory block and hands them out
 * until none is left. The fixture gives the pool a small memory manager over a local 4096-byte
 * area, so both the cost of a pool and its failure can be measured. Init has to run before nodes
 * are popped or pushed.
 */
#include <gtest/gtest.h>

#include <set>

#include "system/memory/mcb.h"
#include "system/memory/nodepool.h"
#include "tests/fixtures/assertcapture.h"

namespace {

struct Node {
	Node() : nTag(7) {}
	int nTag;
	// Starts as a non-null value, so a null link after a pop shows that the pool itself cleared
	// it.
	Node* next = reinterpret_cast<Node*>(1);
	Node* prev = reinterpret_cast<Node*>(1);
};

class NodePoolTest : public ::testing::Test {
protected:
	void SetUp() override { mcb.Init(area, area + sizeof(area), 1, 2, 3, 4); }

	alignas(32) unsigned char area[4096];
	CMcb mcb;
	CNodePool<Node> pool;
	CAssertCapture asserts;
};

TEST_F(NodePoolTest, InitBuildsTheNodesInOneBlock)
{
	uint32_t nUsedBefore = 0, nUsedAfter = 0, nFree = 0;
	mcb.GetUsage(&nUsedBefore, &nFree);
	pool.Init(3, &mcb);
	mcb.GetUsage(&nUsedAfter, &nFree);
	// Usage counts 32-byte units plus one for the header: with 24-byte nodes, (72 + 31) / 32 + 1 =
	// 4.
	EXPECT_EQ(nUsedAfter - nUsedBefore, (3 * sizeof(Node) + 31) / 32 + 1);
	EXPECT_EQ(pool.GetFreeCount(), 3);

	Node* pFirst = pool.PopNode();
	for (int i = 0; i < 3; i++) {
		Node* p = i ? pool.PopNode() : pFirst;
		ASSERT_EQ(p, pFirst + i) << i;
		EXPECT_EQ(p->nTag, 7) << i;
		EXPECT_EQ(p->next, nullptr) << i;
		EXPECT_EQ(p->prev, nullptr) << i;
	}
}

TEST_F(NodePoolTest, PopsUntilEmptyAndReusesTheLastPushed)
{
	pool.Init(3, &mcb);
	std::set<Node*> given;
	for (int i = 0; i < 3; i++) {
		Node* p = pool.PopNode();
		ASSERT_NE(p, nullptr);
		given.insert(p);
		EXPECT_EQ(pool.GetFreeCount(), 2 - i);
	}
	EXPECT_EQ(given.size(), 3u);
	EXPECT_EQ(pool.PopNode(), nullptr);
	EXPECT_EQ(pool.GetFreeCount(), 0);

	Node* a = *given.begin();
	Node* b = *given.rbegin();
	pool.PushNode(a);
	pool.PushNode(b);
	EXPECT_EQ(pool.GetFreeCount(), 2);
	EXPECT_EQ(pool.PopNode(), b);
	EXPECT_EQ(pool.PopNode(), a);
	EXPECT_EQ(pool.PopNode(), nullptr);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(NodePoolTest, FailedAllocationLeavesNoFreeNode)
{
	// 1000 nodes cannot fit in the 4096-byte area.
	pool.Init(1000, &mcb);
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
	EXPECT_EQ(pool.GetFreeCount(), 0);
	EXPECT_EQ(pool.PopNode(), nullptr);
}

}  // namespace
