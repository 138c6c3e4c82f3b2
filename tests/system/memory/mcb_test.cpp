/*
 * Tests a pool allocator that hands out blocks in 32-byte units from a caller's memory area. One
 * unit of each block is its header and one unit of the pool is a sentinel, which is where the
 * expected counts come from. Single cases cover rounding, exact fits, merging and refused frees. A
 * long pseudo-random run then compares each returned address with a simple first-fit model, so
 * both must choose the same block, not merely a valid one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "system/memory/mcb.h"
#include "tests/fixtures/assertcapture.h"

namespace {

class McbTest : public ::testing::Test {
protected:
	// The four magic words are m to m + 3, so two pools can be given different ones.
	void InitPool(size_t nBytes, uint32_t m = 1) { mcb.Init(area, area + nBytes, m, m + 1, m + 2, m + 3); }
	uint32_t Used() { uint32_t u = 0, f = 0; mcb.GetUsage(&u, &f); return u; }
	uint32_t Free() { uint32_t u = 0, f = 0; mcb.GetUsage(&u, &f); return f; }

	alignas(32) char area[4096];
	CMcb mcb;
	CAssertCapture asserts;
};

TEST_F(McbTest, SmallestPoolHoldsOneHeaderOnlyBlock)
{
	InitPool(64);
	EXPECT_EQ(Free(), 1u);
	// One byte needs a data unit besides the header, 2 units in all, and only 1 is free. Zero
	// bytes need just the header.
	EXPECT_EQ(mcb.Alloc(1), nullptr);
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
	void* p = mcb.Alloc(0);
	EXPECT_EQ(p, area + 32);
	EXPECT_EQ(Used(), 1u);
	EXPECT_EQ(mcb.Alloc(0), nullptr);
}

TEST_F(McbTest, TooSmallAreaIsRefused)
{
	InitPool(63);
	EXPECT_TRUE(asserts.Has("lByteSz>=nMemHeadSz"));
	EXPECT_FALSE(mcb.IsInit());
	EXPECT_EQ(mcb.Free(area + 32), 0);
	EXPECT_TRUE(asserts.Has("!\"初期化されていません または、ポインタNULL\""));
	// The 7s are markers: an uninitialised pool must leave the output untouched.
	uint32_t u = 7, f = 7;
	mcb.GetUsage(&u, &f);
	EXPECT_EQ(u, 7u);
	EXPECT_TRUE(asserts.Has("!\"MCBが、初期化されていません または、ポインタNULL\""));
}

TEST_F(McbTest, UnitsRoundUpAndIncludeTheHeader)
{
	InitPool(320);  // 9 units and the sentinel
	// Bytes round up to whole units and the header adds one: 33 bytes take 2 + 1 = 3.
	struct { size_t bytes; uint32_t units; } cases[] = {{0, 1}, {1, 2}, {32, 2}, {33, 3}, {64, 3}};
	for (auto c : cases) {
		InitPool(320);
		ASSERT_NE(mcb.Alloc(c.bytes), nullptr);
		EXPECT_EQ(Used(), c.units) << c.bytes;
		EXPECT_EQ(Free(), 9 - c.units) << c.bytes;
	}
}

TEST_F(McbTest, ExactFitTakesTheWholeBlock)
{
	InitPool(320);
	void* p = mcb.Alloc(8 * 32);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(Used(), 9u);
	EXPECT_EQ(Free(), 0u);
	EXPECT_EQ(mcb.Alloc(0), nullptr);
	EXPECT_EQ(mcb.Free(p), 1);
	EXPECT_EQ(Free(), 9u);
}

TEST_F(McbTest, AllocationLargerThanThePoolFailsInsteadOfWrapping)
{
	InitPool(320);
	// Rounding SIZE_MAX up would wrap to a small size. The second request is UINT32_MAX units,
	// which wraps to 0 in 32 bits once the header is added.
	EXPECT_EQ(mcb.Alloc(SIZE_MAX), nullptr);
	EXPECT_EQ(mcb.Alloc((size_t)UINT32_MAX * 32), nullptr);
	EXPECT_EQ(Free(), 9u);
}

TEST_F(McbTest, FirstFitTakesTheLowestHole)
{
	InitPool(1024);
	char* a = static_cast<char*>(mcb.Alloc(64));
	char* b = static_cast<char*>(mcb.Alloc(64));
	char* c = static_cast<char*>(mcb.Alloc(64));
	char* d = static_cast<char*>(mcb.Alloc(64));
	ASSERT_TRUE(a && b && c && d);
	// 64 bytes take 2 units and a header, so blocks start 3 * 32 = 96 bytes apart.
	EXPECT_EQ(b - a, 96);
	mcb.Free(a);
	mcb.Free(c);
	EXPECT_EQ(mcb.Alloc(32), a);   // fits the first hole
	EXPECT_EQ(mcb.Alloc(64), c);   // the rest of the first hole is too small
}

TEST_F(McbTest, FreedNeighboursMerge)
{
	InitPool(1024);
	const uint32_t nAll = Free();
	// 100 bytes take 4 units and a header. The holes of A and B have 5 units each, too few for the
	// 8 that 224 bytes need, but merged they have 10.
	void* a = mcb.Alloc(100);
	void* b = mcb.Alloc(100);
	void* c = mcb.Alloc(100);
	mcb.Free(b);
	mcb.Free(a);
	// A and B form one hole: a block of both sizes fits at A.
	EXPECT_EQ(mcb.Alloc(2 * 128 - 32), a);
	mcb.Free(a);
	// C now lies between free blocks and must merge on both sides, or the last request, which
	// takes the whole pool, would fail.
	mcb.Free(c);
	EXPECT_EQ(Free(), nAll);
	EXPECT_EQ(Used(), 0u);
	EXPECT_EQ(mcb.Alloc((nAll - 1) * 32), area + 32);
}

// First fit as a list of blocks in units, walked from the lowest each time:
// a block taken is split, and a freed block merges with free neighbours.
class FirstFitModel {
public:
	explicit FirstFitModel(uint32_t nUnits) { blocks_[0] = {nUnits, false}; }
	// The unit of the block's header, or -1 when nothing fits.
	int64_t Alloc(size_t nBytes)
	{
		const uint32_t nUnits = (uint32_t)((nBytes + MEM_UNIT_SZ - 1) / MEM_UNIT_SZ) + 1;
		for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
			if (it->second.bUsed || it->second.nSize < nUnits) continue;
			// The start and the remainder are read before the entry is overwritten with the new
			// size.
			const uint32_t nStart = it->first, nRest = it->second.nSize - nUnits;
			it->second = {nUnits, true};
			if (nRest > 0) {
				blocks_[nStart + nUnits] = {nRest, false};
				MergeWithNext(blocks_.find(nStart + nUnits));
			}
			return nStart;
		}
		return -1;
	}
	void Free(uint32_t nStart)
	{
		// Expects the header unit of a used block; an unknown start is not checked for.
		auto it = blocks_.find(nStart);
		it->second.bUsed = false;
		MergeWithNext(it);
		// The following block is merged first, because merging backwards erases the entry that it
		// points to. Afterwards no two free blocks are neighbours.
		if (it != blocks_.begin() && !std::prev(it)->second.bUsed) MergeWithNext(std::prev(it));
	}
	uint32_t FreeUnits() const
	{
		uint32_t n = 0;
		for (const auto& [nStart, block] : blocks_) n += block.bUsed ? 0 : block.nSize;
		return n;
	}

private:
	struct Block {
		uint32_t nSize;
		bool bUsed;
	};
	void MergeWithNext(std::map<uint32_t, Block>::iterator it)
	{
		const auto next = std::next(it);
		if (next == blocks_.end() || next->second.bUsed) return;
		it->second.nSize += next->second.nSize;
		blocks_.erase(next);
	}
	// Maps the first unit of each block to its size; the map's order is the order of addresses, so
	// a walk from the start is first fit.
	std::map<uint32_t, Block> blocks_;
};

// Long runs of allocations of every size and frees in any order, filling the
// pool to failure at times: each block is where first fit from the lowest
// block puts it.
TEST(McbFirstFit, EveryBlockIsWhereAWalkFromTheLowestPutsIt)
{
	constexpr size_t AREA = 65536;
	alignas(32) static char area[AREA];
	for (uint32_t nSeed : {1u, 2u, 3u, 77u, 1234u}) {
		CAssertCapture asserts;
		CMcb mcb;
		mcb.Init(area, area + AREA, 5, 6, 7, 8);
		// The sentinel takes one of the 2048 units, leaving 2047.
		FirstFitModel model(AREA / MEM_UNIT_SZ - 1);
		std::vector<char*> live;
		uint32_t n = nSeed;
		// A fixed generator makes each failing seed and step repeatable. The shift drops the low
		// bits, which repeat after short periods in generators of this kind.
		const auto fNext = [&n] { return (n = n * 1103515245u + 12345u) >> 8; };
		for (int nStep = 0; nStep < 20000; ++nStep) {
			const uint32_t r = fNext();
			// Allocations are slightly more frequent than frees, and one in seven may be up to
			// 8999 bytes, so the pool fills up and failures get compared too.
			if (live.empty() || r % 100 < 55) {
				const size_t nBytes = r % 7 == 0 ? fNext() % 9000 : fNext() % 300;
				char* p = static_cast<char*>(mcb.Alloc(nBytes));
				const int64_t nUnit = model.Alloc(nBytes);
				// The model counts header units while Alloc returns the data one unit further:
				// model unit 0 is area + 32. The free below converts the address back.
				ASSERT_EQ(p, nUnit < 0 ? nullptr : area + (nUnit + 1) * MEM_UNIT_SZ)
					<< "seed " << nSeed << ", step " << nStep << ", " << nBytes << " bytes";
				if (p) live.push_back(p);
				continue;
			}
			const size_t i = fNext() % live.size();
			ASSERT_EQ(mcb.Free(live[i]), 1);
			model.Free((uint32_t)((live[i] - area) / MEM_UNIT_SZ - 1));
			// Order in the list does not matter, so the last entry fills the gap.
			live[i] = live.back();
			live.pop_back();
		}
		uint32_t nUsed = 0, nFree = 0;
		mcb.GetUsage(&nUsed, &nFree);
		EXPECT_EQ(nFree, model.FreeUnits()) << "seed " << nSeed;
	}
}

TEST_F(McbTest, BadFreesAreRefusedAndChangeNothing)
{
	InitPool(1024, 10);
	void* p = mcb.Alloc(40);
	EXPECT_EQ(mcb.Free(p), 1);
	const uint32_t nFree = Free();
	EXPECT_EQ(mcb.Free(p), 0);
	EXPECT_TRUE(asserts.Has("now->flag & MEM_USE"));
	EXPECT_EQ(mcb.Free(nullptr), 0);
	EXPECT_TRUE(asserts.Has("!\"初期化されていません または、ポインタNULL\""));

	alignas(32) char other[256];
	CMcb otherMcb;
	otherMcb.Init(other, other + sizeof(other), 20, 21, 22, 23);
	void* q = otherMcb.Alloc(10);
	// Cleared so that the magic word report must come from the next free.
	asserts.Clear();
	EXPECT_EQ(mcb.Free(q), 0);
	EXPECT_TRUE(asserts.Has("!\"マジックナンバーチェックエラー\""));
	EXPECT_EQ(mcb.Free(area + 40), 0);  // not a block start
	EXPECT_EQ(Free(), nFree);
	EXPECT_EQ(Used(), 0u);
}

TEST_F(McbTest, NestedPoolBlockIsCaughtByItsMagicWords)
{
	InitPool(2048, 0);
	char* pBlock = static_cast<char*>(mcb.Alloc(1024));
	CMcb inner;
	// Both pools use 1, 2 and 3, but in different places: 0, 1, 2, 3 outside against 1, 2, 3, 4
	// inside. The inner block also lies within the outer area, so its address alone would not give
	// it away.
	inner.Init(pBlock, pBlock + 1024, 1, 2, 3, 4);
	void* p = inner.Alloc(16);
	EXPECT_EQ(mcb.Free(p), 0);
	EXPECT_TRUE(asserts.Has("!\"マジックナンバーチェックエラー\""));
	EXPECT_EQ(inner.Free(p), 1);
}

TEST_F(McbTest, AllocOnUninitialisedPoolEndsTheProgram)
{
	// The call runs in a child process, which must exit with status 1 and print the message; the
	// test program carries on.
	EXPECT_EXIT(mcb.Alloc(1), ::testing::ExitedWithCode(1), "never initialised");
}

}  // namespace
