#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/game/map/maplayer.h"
#include "system/processref.h"

class CMcb;

// A* over the 100 x 100 MapB cells: four neighbours, unit steps, Euclidean
// estimates; a node once opened is never opened again. The search stops when
// the goal is opened; the path then runs from the start along the next links.

constexpr int32_t PATHNODE_NEW = 0;
constexpr int32_t PATHNODE_OPEN = 1;
constexpr int32_t PATHNODE_CLOSED = 2;

// One touched cell.
struct CPathNode {
	float g = 0;          // cost from the start
	float h = 0;          // distance to the goal
	float f = 0;          // g + h
	int32_t x = 0, y = 0;
	int32_t nState = PATHNODE_NEW;
	int32_t nParentX = -1, nParentY = -1;  // the cell that opened it; -1 for the start
	int32_t nNextX = -1, nNextY = -1;      // the next cell toward the goal; -1 for none
};

// The finder owns its open list and node map: blocks of the pool of the
// process current when they first grow, kept for the next search and freed by
// the destructor. A pool that cannot give them ends the search without a path.
class CPathFinder {
public:
	CPathFinder();
	~CPathFinder();
	CPathFinder(const CPathFinder&) = delete;
	CPathFinder& operator=(const CPathFinder&) = delete;

	static int32_t Key(int32_t x, int32_t y) { return x + MAP_CELL_NUM * y; }

	// A new search from the start cell to the goal cell; the list and map are emptied.
	void Init(int32_t nGoalX, int32_t nGoalY, int32_t nStartX, int32_t nStartY);
	// The cell's MapB chip has a hit shape.
	bool IsWall(int32_t x, int32_t y);
	// Opens a cell inside the grid that is no wall and has no node yet, from the current cell.
	void OpenCell(int32_t x, int32_t y);
	// Closes the current cell and opens its neighbours: +x, -x, -y, +y.
	void Expand();
	// The open node of the lowest f (the first of equals) becomes current;
	// false when the goal is opened or nothing is open.
	bool Step();
	// Writes the next links from the start to the goal; false when no path was found.
	bool Backtrack();
	// The node of a cell; a node is made on first access. Null for a key off
	// the grid or when the map cannot grow.
	CPathNode* GetNode(int32_t nKey);

private:
	CPathNode* FindNode(int32_t nKey) const;
	void* AllocBlock(size_t nBytes);
	template <class T>
	bool Grow(T** ppBlock, int32_t* pMax, int32_t nNeeded);
	bool IsPoolAlive() const;
	void ReleaseBlocks();

	int32_t* pOpen_;       // keys of the open nodes, in the order they were opened
	int32_t nOpenNum_;
	int32_t nOpenMax_;
	CPathNode* pNodes_;    // every node touched, in the order they were made
	int32_t nNodeNum_;
	int32_t nNodeMax_;
	int16_t* pSlot_;       // for each key its node's index, -1 for none
	CMcb* pMcb_;           // the pool the blocks came from
	ProcessRef cOwner_;    // and its process
	bool bDone_;           // the goal was opened
	bool bNoRoom_;         // the pool refused a block: no path this search
	int32_t nCurrentX_, nCurrentY_, nCurrentKey_;  // the cell being expanded, first the start
	int32_t nGoalX_, nGoalY_, nGoalKey_;
};
