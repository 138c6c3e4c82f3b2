/*
 * Drives CPathFinder by hand over small drawn maps and checks the paths, the node links and where
 * the memory comes from. A search is Init, then Expand and Step in turn until Step returns false,
 * then Backtrack. While searching, nodes point back to their parent; a successful Backtrack adds
 * the next links, which lead from the start to the goal. Nodes are allocated from the pool of
 * whichever process is current, so the last tests switch processes to check release, exhaustion
 * and a pool that has gone away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "scene/game/map/pathfinder.h"
#include "system/gos.h"
#include "system/process.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/smallmap.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

class PathFinderTest : public SmallMapTest {
protected:
	// Expands and steps until the search ends; the path from the start when one was found.
	static bool Search(CPathFinder* pFinder, int gx, int gy, int sx, int sy, Cells* pPath)
	{
		// The goal is passed first and the start second; all four are plain ints, so a swap would
		// compile.
		pFinder->Init(gx, gy, sx, sy);
		do {
			pFinder->Expand();
		} while (pFinder->Step());
		// Cleared before Backtrack is asked, so a failed search never hands back the path of an
		// earlier one.
		pPath->clear();
		if (!pFinder->Backtrack()) return false;
		const CPathNode* pNode = pFinder->GetNode(CPathFinder::Key(sx, sy));
		// The grid has 100 x 100 cells and a path enters none twice, so the limit is only reached
		// if the links form a loop.
		while (pNode && pPath->size() < 10000) {
			pPath->push_back({pNode->x, pNode->y});
			// A next link of -1 marks the goal; it is tested after the push so that the goal is
			// part of the path.
			if (pNode->nNextX == -1) break;
			pNode = pFinder->GetNode(CPathFinder::Key(pNode->nNextX, pNode->nNextY));
		}
		return true;
	}
	// Each step of the path goes to a neighbour that is no wall.
	static void ExpectWalkable(const Cells& path)
	{
		for (size_t i = 0; i < path.size(); ++i) {
			EXPECT_EQ(0, HanteiData.GetShape(MapB.GetChip(path[i].first, path[i].second))) << i;
			if (i == 0) continue;
			// A distance of exactly 1 rules out diagonal steps, jumps and a cell repeated in a
			// row.
			const int d = std::abs(path[i].first - path[i - 1].first) + std::abs(path[i].second - path[i - 1].second);
			EXPECT_EQ(1, d) << "step " << i;
		}
	}
	static uint32_t UsedUnits(const CProcess* pProcess)
	{
		uint32_t nUsed = 0, nFree = 0;
		pProcess->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}
};

TEST_F(PathFinderTest, MazeHasItsOnePath)
{
	// The two numbers are the cell of the picture's top left corner: the start (21, 31) is column
	// 1 of row 1. Cells not drawn are open.
	Draw(20, 30, {
		"#########",
		"#...#...#",
		"###.#.#.#",
		"#...#.#.#",
		"#.###.#.#",
		"#.....#.#",
		"#########",
	});
	CPathFinder cFinder;
	Cells path;
	ASSERT_TRUE(Search(&cFinder, 27, 35, 21, 31, &path));
	const Cells expect = {
		{21, 31}, {22, 31}, {23, 31}, {23, 32}, {23, 33}, {22, 33}, {21, 33}, {21, 34}, {21, 35}, {22, 35},
		{23, 35}, {24, 35}, {25, 35}, {25, 34}, {25, 33}, {25, 32}, {25, 31}, {26, 31}, {27, 31}, {27, 32},
		{27, 33}, {27, 34}, {27, 35},
	};
	EXPECT_EQ(expect, path);
	const CPathNode* pGoal = cFinder.GetNode(CPathFinder::Key(27, 35));
	EXPECT_EQ(-1, pGoal->nNextX);
	EXPECT_EQ(27, pGoal->nParentX);
	EXPECT_EQ(34, pGoal->nParentY);
	EXPECT_EQ(PATHNODE_OPEN, pGoal->nState);  // found when opened, never expanded
	// The path has 23 cells, so 22 steps at a cost of 1 each.
	EXPECT_FLOAT_EQ(22, pGoal->g);
	EXPECT_FLOAT_EQ(0, pGoal->h);
	const CPathNode* pStart = cFinder.GetNode(CPathFinder::Key(21, 31));
	EXPECT_EQ(PATHNODE_CLOSED, pStart->nState);
	EXPECT_EQ(-1, pStart->nParentX);
}

TEST_F(PathFinderTest, TiesGoToTheEarliestOpened)
{
	CPathFinder cFinder;
	Cells path;
	ASSERT_TRUE(Search(&cFinder, 13, 10, 10, 10, &path));
	EXPECT_EQ((Cells{{10, 10}, {11, 10}, {12, 10}, {13, 10}}), path);
	// Six different paths of 4 steps lead to this goal. Pinning one of them exposes a change in
	// tie order that the length alone would hide.
	ASSERT_TRUE(Search(&cFinder, 12, 12, 10, 10, &path));
	EXPECT_EQ((Cells{{10, 10}, {11, 10}, {11, 11}, {12, 11}, {12, 12}}), path);
	// Round a wall cell: the neighbour opened first (+x before -x, -y before +y) wins.
	Draw(10, 11, {"#"});
	ASSERT_TRUE(Search(&cFinder, 10, 12, 10, 10, &path));
	EXPECT_EQ((Cells{{10, 10}, {11, 10}, {11, 11}, {11, 12}, {10, 12}}), path);
	// If the wall at (10, 11) stayed, it would block the lower way round the next wall and there
	// would be no tie to decide.
	Clear();
	Draw(11, 10, {"#"});
	ASSERT_TRUE(Search(&cFinder, 12, 10, 10, 10, &path));
	EXPECT_EQ((Cells{{10, 10}, {10, 9}, {11, 9}, {12, 9}, {12, 10}}), path);
	Clear();
	ASSERT_TRUE(Search(&cFinder, 8, 8, 10, 10, &path));
	EXPECT_EQ(5u, path.size());
	ExpectWalkable(path);
	// Along the edge of the grid: cells off it are never opened.
	ASSERT_TRUE(Search(&cFinder, 0, 5, 0, 0, &path));
	EXPECT_EQ(6u, path.size());
	for (const auto& c : path) EXPECT_EQ(0, c.first);
}

TEST_F(PathFinderTest, SearchesWithoutAPath)
{
	Draw(40, 40, {
		"#####",
		"#...#",
		"#...#",
		"#####",
	});
	// The four walls touch only at their corners, so a search that moved diagonally could get in
	// or out of (61, 61).
	Draw(60, 60, {
		".#.",
		"#.#",
		".#.",
	});
	struct Case {
		const char* pName;
		int gx, gy, sx, sy;
	};
	const Case cases[] = {
		{"start and goal in one cell", 42, 41, 42, 41},
		{"the goal is a wall", 40, 41, 42, 41},
		{"the goal is walled in", 61, 61, 42, 41},
		{"the start is walled in", 10, 10, 61, 61},
		{"the start is off the grid", 5, 5, 100, 5},
		{"the goal is off the grid", -1, 5, 5, 5},  // its key is that of (99, 4)
	};
	for (const Case& c : cases) {
		CPathFinder cFinder;
		Cells path;
		EXPECT_FALSE(Search(&cFinder, c.gx, c.gy, c.sx, c.sy, &path)) << c.pName;
		// Once ended, a search stays ended; stepping it again must not revive it.
		EXPECT_FALSE(cFinder.Step()) << c.pName;
		const CPathNode* pStart = cFinder.GetNode(CPathFinder::Key(c.sx, c.sy));
		// A start off the grid may have no node at all, hence the check.
		if (pStart) {
			EXPECT_EQ(-1, pStart->nNextX) << c.pName;  // nothing written
		}
	}
}

TEST_F(PathFinderTest, AcrossTheWholeGrid)
{
	Fill(50, 0, 50, 98, SMALLMAP_WALL);  // a wall with its gap at the bottom row
	CPathFinder cFinder;
	Cells path;
	ASSERT_TRUE(Search(&cFinder, 99, 0, 0, 0, &path));
	// From (0, 0) to the gap at (50, 99) takes 50 + 99 = 149 steps, hence path[149] below; from
	// there to (99, 0) takes 49 + 99 = 148. That makes 297 steps and 298 cells.
	EXPECT_EQ(199u + 99u, path.size());
	EXPECT_EQ(std::make_pair(0, 0), path.front());
	EXPECT_EQ(std::make_pair(99, 0), path.back());
	EXPECT_EQ(std::make_pair(50, 99), path[149]);
	ExpectWalkable(path);
	// The same finder searches again from the start.
	ASSERT_TRUE(Search(&cFinder, 3, 0, 0, 0, &path));
	EXPECT_EQ(4u, path.size());
}

TEST_F(PathFinderTest, BlocksComeFromTheCurrentPool)
{
	Start("P_CHASE", [](TCB*) {});
	GosUpdate();
	CProcess* pChase = Find("P_CHASE");
	ASSERT_NE(nullptr, pChase);
	const uint32_t nBefore = UsedUnits(pChase);
	{
		CContextScope cScope(pChase);
		// Declared after the scope, the finder is destroyed before it, while P_CHASE is still the
		// current process.
		CPathFinder cFinder;
		Cells path;
		ASSERT_TRUE(Search(&cFinder, 30, 30, 10, 10, &path));
		EXPECT_TRUE(pChase->cMcb.Contains(cFinder.GetNode(CPathFinder::Key(10, 10))));
		EXPECT_GT(UsedUnits(pChase), nBefore);
	}
	EXPECT_EQ(nBefore, UsedUnits(pChase));  // the destructor gave them back
}

TEST_F(PathFinderTest, FullPoolEndsTheSearchWithoutAPath)
{
	// Room for the cell table and a few hundred nodes, not for a search of the whole grid.
	StartProcess("P_TINY", 40000, 2, 32, 1, 32, nullptr, [](TCB*) {}, 3, nullptr, 0);
	GosUpdate();
	CProcess* pTiny = Find("P_TINY");
	ASSERT_NE(nullptr, pTiny);
	CAssertCapture asserts;
	CContextScope cScope(pTiny);
	CPathFinder cFinder;
	Cells path;
	EXPECT_FALSE(Search(&cFinder, 99, 99, 0, 0, &path));
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
	EXPECT_FALSE(cFinder.Step());
	// A short search still fits.
	asserts.Clear();
	// The same finder is used again on purpose: the blocks of the failed search must be released
	// or reused, or the pool would still be full.
	EXPECT_TRUE(Search(&cFinder, 5, 0, 0, 0, &path));
	EXPECT_EQ(6u, path.size());
	EXPECT_EQ(0u, asserts.Count());
}

TEST_F(PathFinderTest, BlocksOfAnEndedProcessAreForgotten)
{
	// Declared outside both scopes, the finder outlives P_OLD, whose pool held its nodes, and is
	// destroyed after the scope of P_NEW has ended.
	CPathFinder cFinder;
	Cells path;
	Start("P_OLD", [](TCB*) {});
	GosUpdate();
	{
		CContextScope cScope(Find("P_OLD"));
		ASSERT_TRUE(Search(&cFinder, 20, 20, 10, 10, &path));
	}
	KillProcess("P_OLD", 0);
	GosUpdate();
	ASSERT_EQ(nullptr, Find("P_OLD"));
	Start("P_NEW", [](TCB*) {});
	GosUpdate();
	CProcess* pNew = Find("P_NEW");
	CContextScope cScope(pNew);
	CAssertCapture asserts;
	// The finder still holds pointers from the first search. It must drop them without reading or
	// freeing them, and take new blocks from P_NEW; no assert may fire on the way.
	ASSERT_TRUE(Search(&cFinder, 12, 10, 10, 10, &path));
	EXPECT_EQ(3u, path.size());
	EXPECT_TRUE(pNew->cMcb.Contains(cFinder.GetNode(CPathFinder::Key(10, 10))));
	EXPECT_EQ(0u, asserts.Count());
}

}  // namespace
