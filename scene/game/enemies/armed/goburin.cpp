/*
 * Supplies the settings that make the shared CArmed enemy a goblin; its walk, stun, knock-back and
 * death steps are CArmed's own, named in the table, and Create only hands that table over.
 */
#include "scene/game/enemies/armed/goburin.h"

#include "scene/game/effects/effect.h"

namespace {

// Two walking frames a facing.
constexpr FrameCell GOBLIN_CELLS[] = {
	{2, 192, 48, 16, 16},
	{2, 208, 48, 16, 16},
	{2, 192, 64, 16, 16},
	{2, 208, 64, 16, 16},
	{2, 224, 48, 16, 16},
	{2, 240, 48, 16, 16},
	{2, 224, 64, 16, 16},
	{2, 240, 64, 16, 16},
};

// The hit area is the middle 8 x 8 of the 16 x 16 picture: 4 in from the corner, 8 wide, 4 left
// over. Cells go by facing, so the eight must stay as four facings of nFrames each.
constexpr ArmedKind GOBLIN = {
	.cMons = {
		.nHp = 3,
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.nStunFrames = 150,
		.nKnockEnd = 10,
		.nKnockPace = 2,
		.nKnockShift = 1,
		.nWallW = 15,
		.nWallH = 15,
		.pCells = GOBLIN_CELLS,
		.nFrames = 2,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CArmed::Walk,
		.pStun = &CArmed::Stun,
		.pKnockBack = &CArmed::KnockBack,
		.pDie = &CArmed::Die,
		.bTagsBlock = true,
		.bCellsByFacing = true,
		.nKnockFramePeriod = 8,
		.bDeathPuff = true,
	},
	.nRules = ARMED_BOOMERANG_STUNS | ARMED_BOMBER_BLASTPROOF | ARMED_DASH_HURTS,
	.cShield = {{0, 0, -2, 2}, {2, 0, 2, 2}},
	.cBow = {{0, 0, -4, 4}, {4, -4, 0, 0}},
	.cBowAim = {{0, 0, -4, 4}, {4, -4, 0, 0}},
	.cHeld = {{6, -6, 6, -6}, {0, -4, 0, 0}},
	.nAimFrames = 60,
	.nArrowDy = 12,
	.nThrowDelay = 30,
	.bWindUp = true,
	.bFacesHero = true,
};

}  // namespace

void CGoburin::Create(int nType, float x, float y, const char* pLabel, int nOption)
{
	CArmed::Create(GOBLIN, nType, x, y, pLabel, nOption);
}
