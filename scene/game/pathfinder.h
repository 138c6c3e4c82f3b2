#pragma once

#include <cstdint>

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

// The finder owns its open list and node map; both are blocks of the pool of
// the process current when they grow, and grow with the search.
class CPathFinder {
public:
	CPathFinder();
	~CPathFinder();
	CPathFinder(const CPathFinder&) = delete;
	CPathFinder& operator=(const CPathFinder&) = delete;

	static int32_t Key(int32_t x, int32_t y) { return x + 100 * y; }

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
	// The node of a cell; a node is made on first access. Null when the map cannot grow.
	CPathNode* GetNode(int32_t nKey);

private:
	int32_t* pOpen_;       // keys of the open nodes, in the order they were opened
	int32_t nOpenNum_;
	int32_t nOpenMax_;
	CPathNode* pNodes_;    // every node touched, ordered by key
	int32_t nNodeNum_;
	int32_t nNodeMax_;
	CMcb* pMcb_;           // the pool both grew in
	bool bDone_;           // the goal was opened
	int32_t nCurrentX_, nCurrentY_, nCurrentKey_;
	int32_t nStartX_, nStartY_, nStartKey_;
	int32_t nGoalX_, nGoalY_, nGoalKey_;
};
