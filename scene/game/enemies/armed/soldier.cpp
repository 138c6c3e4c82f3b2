/*
 * Describes the soldier as data for CArmed, whose walk, stun, knock-back and death steps it runs
 * unchanged; Create passes that table on.
 */
#include "scene/game/enemies/armed/soldier.h"

#include "scene/game/effects/effect.h"

namespace {

// Two walking frames a facing, 16 x 24, drawn 8 above the corner.
constexpr FrameCell SOLDIER_CELLS[] = {
	{2, 0, 192, 16, 24},
	{2, 16, 192, 16, 24},
	{2, 0, 216, 16, 24},
	{2, 16, 216, 16, 24},
	{2, 32, 192, 16, 24},
	{2, 48, 192, 16, 24},
	{2, 32, 216, 16, 24},
	{2, 48, 216, 16, 24},
};

// The picture runs from 8 above the corner to 16 below it. The hit area starts 4 above and is 16
// high, so it ends 12 below, 4 in from both ends of the picture.
constexpr ArmedKind SOLDIER = {
	.cMons = {
		.nHp = 5,
		.fAreaDx = 4,
		.fAreaDy = -4,
		.fAreaW = 8,
		.fAreaH = 16,
		.nAreaKinds = HITKIND_STRONG,
		.nKnockEnd = 10,
		.nKnockPace = 2,
		.nKnockShift = 1,
		.nWallW = 15,
		.nWallH = 15,
		.pCells = SOLDIER_CELLS,
		.nFrames = 2,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CArmed::Walk,
		.pStun = &CArmed::Stun,
		.pKnockBack = &CArmed::KnockBack,
		.pDie = &CArmed::Die,
		.nWallDy = 6,  // its feet; tagged objects are met at the corner
		.bTagsBlock = true,
		.bCellsByFacing = true,
		.nKnockFramePeriod = 8,
		.bDeathPuff = true,
		.nBodyOy = -8,
	},
	.nRules = ARMED_BLASTS_PIERCE | ARMED_STILL_WHILE_HELD | ARMED_EVERY_TYPE_GUARDS,
	.nDeflected = HITKIND_BOOMERANG | HITKIND_FIRE,
	.cShield = {{0, 0, -2, 2}, {8, 6, 8, 8}},
	.cBow = {{0, 0, -4, 4}, {12, 4, 8, 8}},
	.cBowAim = {{0, 0, -8, 8}, {16, 0, 8, 8}},
	.cHeld = {{6, -6, 6, -6}, {8, 4, 8, 8}},
	.nAimFrames = 30,
	.nArrowDy = 14,
	.nBowRowDy = 8,
};

}  // namespace

void CSoldier::Create(int nType, float x, float y, const char* pLabel)
{
	// The last argument is the option a goblin's caller may choose; for a soldier it is fixed at
	// 0.
	CArmed::Create(SOLDIER, nType, x, y, pLabel, 0);
}
