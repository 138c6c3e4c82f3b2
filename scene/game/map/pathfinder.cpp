/*
 * Searches the map grid for a route between two cells. Init sets the start as the current cell;
 * the caller then alternates Expand, which opens neighbours, with Step, which picks the next
 * current cell, until Step returns false, and Backtrack links the route. Cells are known by key:
 * the open list holds keys, and the slot table turns a key into an index in the node block. Blocks
 * outlast a search but not their pool, so the pool's owner is checked before they are reused or
 * freed.
 */
#include "scene/game/map/pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "system/memory/currentpool.h"
#include "system/process.h"

namespace {

constexpr int32_t PATH_KEY_NUM = MAP_CELL_NUM * MAP_CELL_NUM;
constexpr int32_t PATH_GROW_MIN = 64;
constexpr int16_t PATH_NO_SLOT = -1;

float CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
	const float dx = (float)(x1 - x2), dy = (float)(y1 - y2);
	return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

CPathFinder::CPathFinder()
	: pOpen_(nullptr), nOpenNum_(0), nOpenMax_(0), pNodes_(nullptr), nNodeNum_(0), nNodeMax_(0), pSlot_(nullptr),
	  pMcb_(nullptr), cOwner_{nullptr, 0}, bDone_(false), bNoRoom_(false), nCurrentX_(0), nCurrentY_(0),
	  nCurrentKey_(0), nGoalX_(0), nGoalY_(0), nGoalKey_(0)
{
}

CPathFinder::~CPathFinder()
{
	ReleaseBlocks();
}

void CPathFinder::Init(int32_t nGoalX, int32_t nGoalY, int32_t nStartX, int32_t nStartY)
{
	// Blocks of a dead pool must be forgotten before anything below writes to them.
	if (pMcb_ && !IsPoolAlive()) ReleaseBlocks();
	bDone_ = false;
	bNoRoom_ = false;
	nCurrentX_ = nStartX;
	nCurrentY_ = nStartY;
	nCurrentKey_ = Key(nStartX, nStartY);
	nGoalX_ = nGoalX;
	nGoalY_ = nGoalY;
	nGoalKey_ = Key(nGoalX, nGoalY);
	nOpenNum_ = 0;
	nNodeNum_ = 0;
	// Resetting the slots is what forgets the old nodes; the blocks keep their size for this
	// search.
	if (pSlot_) std::fill(pSlot_, pSlot_ + PATH_KEY_NUM, PATH_NO_SLOT);
}

bool CPathFinder::IsWall(int32_t x, int32_t y)
{
	// Any shape but 0 closes the whole cell, even if only part of it is solid.
	return HanteiData.GetShape(MapB.GetChip(x, y)) != 0;
}

void CPathFinder::OpenCell(int32_t x, int32_t y)
{
	if (!IsCellInGrid(x, y) || IsWall(x, y) || !IsCellInGrid(nCurrentX_, nCurrentY_)) return;
	const int32_t nKey = Key(x, y);
	if (bNoRoom_ || FindNode(nKey)) return;
	const CPathNode* pParent = GetNode(nCurrentKey_);
	if (!pParent) return;
	// Copied now, because GetNode below may grow the node block and free the one pParent points
	// into.
	const float fParentG = pParent->g;
	// Room in the list is made before the node, so a refusal here leaves no node marked as touched
	// but missing from the list.
	if (!Grow(&pOpen_, &nOpenMax_, nOpenNum_ + 1)) return;
	CPathNode* pNode = GetNode(nKey);
	if (!pNode) return;
	pNode->x = x;
	pNode->y = y;
	// From start (2, 3) to goal (5, 7), opening (3, 3) gives g 1, h about 4.47 and f about 5.47.
	pNode->g = fParentG + CellDistance(x, y, nCurrentX_, nCurrentY_);
	pNode->h = CellDistance(x, y, nGoalX_, nGoalY_);
	pNode->f = pNode->g + pNode->h;
	pNode->nParentX = nCurrentX_;
	pNode->nParentY = nCurrentY_;
	pNode->nState = PATHNODE_OPEN;
	pOpen_[nOpenNum_++] = nKey;
	// By the cell: the key of a goal off the grid is that of a cell on it.
	if (x == nGoalX_ && y == nGoalY_) bDone_ = true;
}

void CPathFinder::Expand()
{
	if (!IsCellInGrid(nCurrentX_, nCurrentY_)) return;
	// For the start this makes the node, with g 0 and parent -1; a cell chosen by Step already has
	// one.
	CPathNode* pNode = GetNode(nCurrentKey_);
	if (!pNode) return;
	pNode->nState = PATHNODE_CLOSED;
	pNode->x = nCurrentX_;
	pNode->y = nCurrentY_;
	const int32_t x = nCurrentX_, y = nCurrentY_;
	OpenCell(x + 1, y);
	OpenCell(x - 1, y);
	OpenCell(x, y - 1);
	OpenCell(x, y + 1);
}

bool CPathFinder::Step()
{
	if (bDone_ || bNoRoom_ || nOpenNum_ == 0) return false;
	int32_t nBest = 0;
	// Each key in the list has a node, since OpenCell adds the key only after making it, so
	// FindNode is not null here.
	float fBest = FindNode(pOpen_[0])->f;
	for (int32_t i = 1; i < nOpenNum_; ++i) {
		const float f = FindNode(pOpen_[i])->f;
		if (f < fBest) {
			nBest = i;
			fBest = f;
		}
	}
	const CPathNode* pNode = FindNode(pOpen_[nBest]);
	nCurrentX_ = pNode->x;
	nCurrentY_ = pNode->y;
	nCurrentKey_ = pOpen_[nBest];
	// Closing the gap keeps the opening order, on which the choice among equal f depends.
	std::memmove(pOpen_ + nBest, pOpen_ + nBest + 1, sizeof(int32_t) * (size_t)(nOpenNum_ - nBest - 1));
	--nOpenNum_;
	return true;
}

bool CPathFinder::Backtrack()
{
	if (!bDone_) return false;
	CPathNode* pNode = FindNode(nGoalKey_);
	// Walks from the goal back to the start, whose parent is -1, turning each parent link into a
	// next link.
	while (pNode && pNode->nParentX != -1) {
		CPathNode* pParent = FindNode(Key(pNode->nParentX, pNode->nParentY));
		if (!pParent) break;
		pParent->nNextX = pNode->x;
		pParent->nNextY = pNode->y;
		pNode = pParent;
	}
	return true;
}

CPathNode* CPathFinder::GetNode(int32_t nKey)
{
	if (nKey < 0 || nKey >= PATH_KEY_NUM) return nullptr;
	if (CPathNode* pNode = FindNode(nKey)) return pNode;
	if (!pSlot_) {
		pSlot_ = static_cast<int16_t*>(AllocBlock(sizeof(int16_t) * PATH_KEY_NUM));
		if (!pSlot_) return nullptr;
		// Zero is a valid node index, so the table must start at -1.
		std::fill(pSlot_, pSlot_ + PATH_KEY_NUM, PATH_NO_SLOT);
	}
	if (!Grow(&pNodes_, &nNodeMax_, nNodeNum_ + 1)) return nullptr;
	CPathNode* pNode = new (&pNodes_[nNodeNum_]) CPathNode();
	// At most one node per cell keeps the index within 9999, which fits 16 bits.
	pSlot_[nKey] = (int16_t)nNodeNum_++;
	return pNode;
}

CPathNode* CPathFinder::FindNode(int32_t nKey) const
{
	if (!pSlot_ || nKey < 0 || nKey >= PATH_KEY_NUM || pSlot_[nKey] == PATH_NO_SLOT) return nullptr;
	return &pNodes_[pSlot_[nKey]];
}

void* CPathFinder::AllocBlock(size_t nBytes)
{
	// The first block fixes the pool; later ones come from it even if another process is current,
	// so one owner check covers them all.
	if (!pMcb_) {
		pMcb_ = CurrentPool();
		cOwner_ = MakeProcessRef(FindPoolOwner(pMcb_));
	}
	void* p = GosPoolAlloc(nBytes, pMcb_);
	if (!p) bNoRoom_ = true;  // the pool has reported it
	return p;
}

// Room for nNeeded items, at least doubling and at most one per cell.
template <class T>
bool CPathFinder::Grow(T** ppBlock, int32_t* pMax, int32_t nNeeded)
{
	if (nNeeded <= *pMax) return true;
	// Capacity runs 64, 128 and so on to 8192, then stops at 10000.
	const int32_t nMax = std::min(std::max({nNeeded, *pMax * 2, PATH_GROW_MIN}), PATH_KEY_NUM);
	T* pNew = static_cast<T*>(AllocBlock(sizeof(T) * (size_t)nMax));
	if (!pNew) return false;
	if (*ppBlock) {
		std::memcpy(pNew, *ppBlock, sizeof(T) * (size_t)*pMax);
		GosPoolFree(*ppBlock, pMcb_);
	}
	*ppBlock = pNew;
	*pMax = nMax;
	return true;
}

bool CPathFinder::IsPoolAlive() const
{
	// The process must still resolve and its pool must be the one the blocks came from.
	const CProcess* pOwner = ResolveProcessRef(cOwner_);
	return pOwner && &pOwner->cMcb == pMcb_;
}

// Frees the blocks while their pool lives (they died with it otherwise) and forgets them.
void CPathFinder::ReleaseBlocks()
{
	if (pMcb_ && IsPoolAlive()) {
		for (void* p : {static_cast<void*>(pOpen_), static_cast<void*>(pNodes_), static_cast<void*>(pSlot_)})
			if (p) GosPoolFree(p, pMcb_);
	}
	pOpen_ = nullptr;
	pNodes_ = nullptr;
	pSlot_ = nullptr;
	nOpenNum_ = nOpenMax_ = 0;
	nNodeNum_ = nNodeMax_ = 0;
	pMcb_ = nullptr;
	cOwner_ = ProcessRef{nullptr, 0};
}
