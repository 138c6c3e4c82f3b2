/*
 * Builds a finder with null blocks and zero counts, so its destructor has nothing to release. Step
 * and Backtrack both return false, which a caller reads as no path.
 */
#include "scene/game/pathfinder.h"

CPathFinder::CPathFinder()
	: pOpen_(nullptr), nOpenNum_(0), nOpenMax_(0), pNodes_(nullptr), nNodeNum_(0), nNodeMax_(0), pMcb_(nullptr),
	  bDone_(false), nCurrentX_(0), nCurrentY_(0), nCurrentKey_(0), nStartX_(0), nStartY_(0), nStartKey_(0),
	  nGoalX_(0), nGoalY_(0), nGoalKey_(0)
{
}

CPathFinder::~CPathFinder() {}

void CPathFinder::Init(int32_t, int32_t, int32_t, int32_t) {}

bool CPathFinder::IsWall(int32_t, int32_t)
{
	return false;
}

void CPathFinder::OpenCell(int32_t, int32_t) {}

void CPathFinder::Expand() {}

bool CPathFinder::Step()
{
	return false;
}

bool CPathFinder::Backtrack()
{
	return false;
}

// Gives null for every key, so test the result before use.
CPathNode* CPathFinder::GetNode(int32_t)
{
	return nullptr;
}
