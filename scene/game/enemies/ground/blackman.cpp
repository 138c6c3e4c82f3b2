/*
 * Moves the chaser by a cycle of task states: Plan searches and hands over to Walk, or to Wait
 * when there is no path, and both come back to Plan. The finished search stays in cFinder, and
 * Walk reads its next cell from there at each corner, so the finder must not be reset while a walk
 * is under way. The position lives in cHitArea, from which the sprite is placed.
 */
#include "scene/game/enemies/ground/blackman.h"

#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/util/dbgprintf.h"

namespace {

// Two frames for each of the four figures.
constexpr FrameCell CHASER_CELLS[] = {
	{2, 0, 48, 16, 24},
	{2, 16, 48, 16, 24},
	{2, 0, 72, 16, 24},
	{2, 16, 72, 16, 24},
	{2, 32, 48, 16, 24},
	{2, 48, 48, 16, 24},
	{2, 32, 72, 16, 24},
	{2, 48, 72, 16, 24},
};
constexpr int32_t CHASER_LOOKS = 4;

constexpr MonsKind CHASER = {
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.pCells = CHASER_CELLS,
	.nFrames = 2,
	.pDamage = nullptr,
	.pWander = &CBlackman::Plan,
};

constexpr float CELL_PIXELS = MAP_CHIP_SZ;
constexpr float PROGRESS_STEP = 0.04f;  // 25 frames a cell
constexpr int16_t WALK_FRAMES = 90;     // then it plans again at the next cell
constexpr int16_t WAIT_FRAMES = 120;
constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t BODY_DY = -8;         // its figure stands over the hit area

CBlackman* Record(TCB* pTcb)
{
	return MonsBlock<CBlackman>(pTcb);
}

void ShowLook(CBlackman* p)
{
	// Cells lie in pairs by look: look 2 with frame 1 gives 2 * 2 + 1, cell 5.
	ShowFrame(&p->pBody->cPrm, CHASER_CELLS[p->nLook * CHASER.nFrames + p->nFrame]);
}

// The cell after (x, y) on the planned path; -1, -1 past the goal.
void NextCell(CBlackman* p, int32_t x, int32_t y, int32_t* pNextX, int32_t* pNextY)
{
	// A cell without a node yields -1, -1, the same mark that ends a path.
	const CPathNode* pNode = p->cFinder.GetNode(CPathFinder::Key(x, y));
	*pNextX = pNode ? pNode->nNextX : -1;
	*pNextY = pNode ? pNode->nNextY : -1;
}

// "(x,y)->(x,y)..." from the start's successor to the goal, and a line break.
void WritePath(CBlackman* p)
{
	int32_t x = p->nNextX, y = p->nNextY;
	const char* pJoin = "";
	while (x != -1) {
		DbgPrintf("%s(%d,%d)", pJoin, x, y);
		pJoin = "->";
		// x and y go in by value, so the same variables can take the result.
		NextCell(p, x, y, &x, &y);
	}
	DbgPrintf("\n");
}

}  // namespace

void CBlackman::Create(float x, float y, const char*)
{
	TCB* pTcb = nullptr;
	CBlackman* p = CreateMonsBlockTask<CBlackman>(&Plan, &pTcb);
	if (!p) return;
	p->nLook = GetRandom() % CHASER_LOOKS;
	if (!CreateMonsParts(pTcb, *p, CHASER, x, y, nullptr)) {
		// The record already holds a pool block, so it is given back when the parts cannot be
		// made.
		delete p;
		return;
	}
	ShowLook(p);
}

// The whole search runs in this one frame.
void CBlackman::Plan(TCB* pTcb)
{
	CBlackman* p = Record(pTcb);
	p->fProgress = 0;
	// Truncation picks the cell that holds the corner, so Walk begins from that cell's corner.
	const int32_t nStartX = (int32_t)(p->cHitArea.x / CELL_PIXELS);
	const int32_t nStartY = (int32_t)(p->cHitArea.y / CELL_PIXELS);
	p->cFinder.Init(gAPPWORK.PlayerX / MAP_CHIP_SZ, gAPPWORK.PlayerY / MAP_CHIP_SZ, nStartX, nStartY);
	do {
		p->cFinder.Expand();
	} while (p->cFinder.Step());
	// Waiting spaces out failed searches, which would otherwise run in full every frame.
	if (!p->cFinder.Backtrack()) return RestartMonsState(pTcb, *p, &Wait);
	p->nCurrentX = nStartX;
	p->nCurrentY = nStartY;
	NextCell(p, nStartX, nStartY, &p->nNextX, &p->nNextY);
	WritePath(p);
	// The restart gives Walk a fresh count, which its 90-frame limit is measured against.
	RestartMonsState(pTcb, *p, &Walk);
}

void CBlackman::Walk(TCB* pTcb)
{
	CBlackman* p = Record(pTcb);
	++p->nCount;
	p->fProgress += PROGRESS_STEP;
	if (p->fProgress > 1) {
		// Snaps to the exact corner, so rounding in the steps does not add up from cell to cell.
		p->cHitArea.x = CELL_PIXELS * (float)p->nNextX;
		p->cHitArea.y = CELL_PIXELS * (float)p->nNextY;
		p->fProgress = 0;
		p->nCurrentX = p->nNextX;
		p->nCurrentY = p->nNextY;
		NextCell(p, p->nCurrentX, p->nCurrentY, &p->nNextX, &p->nNextY);
		// Replanning happens only here, on a corner. Halfway from cell 3 to cell 4, Plan would
		// truncate to 3 and the chaser would jump back.
		if (p->nNextX == -1 || p->nCount > WALK_FRAMES) return ChangeMonsState(pTcb, &Plan);
	}
	const float fStay = 1 - p->fProgress;
	// Blends the two corners by progress: from cell 3 to cell 4 at 0.2 it stands at 3 * 0.8 + 4 *
	// 0.2 = 3.2 cells.
	p->cHitArea.x = CELL_PIXELS * (float)p->nCurrentX * fStay + CELL_PIXELS * (float)p->nNextX * p->fProgress;
	p->cHitArea.y = CELL_PIXELS * (float)p->nCurrentY * fStay + CELL_PIXELS * (float)p->nNextY * p->fProgress;
	p->pBody->cPrm.x = (int16_t)p->cHitArea.x;
	p->pBody->cPrm.y = (int16_t)((int32_t)p->cHitArea.y + BODY_DY);
	if (IsMonsTick(p->nCount, FRAME_PERIOD)) p->nFrame ^= 1;
	ShowLook(p);
}

void CBlackman::Wait(TCB* pTcb)
{
	CBlackman* p = Record(pTcb);
	// Counts 1 to 120 stay here; the 121st goes back to Plan.
	if (++p->nCount <= WAIT_FRAMES) return;
	ChangeMonsState(pTcb, &Plan);
}
