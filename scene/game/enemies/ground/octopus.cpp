#include "scene/game/enemies/ground/octopus.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"

namespace {

// Two frames for each direction: down, up, left, right.
constexpr FrameCell OCTOPUS_CELLS[] = {
	{1, 96, 144, 16, 16},
	{1, 112, 144, 16, 16},
	{1, 96, 160, 16, 16},
	{1, 112, 160, 16, 16},
	{1, 128, 144, 16, 16},
	{1, 144, 144, 16, 16},
	{1, 128, 160, 16, 16},
	{1, 144, 160, 16, 16},
};

bool IsOctopusBlocked(float x, float y);

constexpr MonsKind OCTOPUS = {
	.nHp = 2,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nHitRules = MONSHIT_BOOMERANG_STUNS | MONSHIT_DASH_HURTS,
	.nStunFrames = 150,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.pKnockWall = &IsOctopusBlocked,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = OCTOPUS_CELLS,
	.nFrames = 2,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &COctopus::Wander,
	.pStun = &COctopus::Stun,
	.pKnockBack = &COctopus::KnockBack,
	.pDie = &COctopus::Die,
	.bCellsByFacing = true,
	.nKnockFramePeriod = 8,
};

constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t TURN_PERIOD = 32;  // one chance in two of a spit
constexpr int16_t SPIT_END = 61;
constexpr int16_t SPIT_FRAME = 30;
constexpr float SPIT_AIM = 10;       // the stone flies toward the point this far ahead
constexpr float OCTOPUS_BOX = 15;

COctopus* Record(TCB* pTcb)
{
	return MonsRecord<COctopus>(pTcb);
}

bool IsOctopusBlocked(float x, float y)
{
	return FindTagInRect(x, y, OCTOPUS_BOX, OCTOPUS_BOX) || IsMonsWallAt(OCTOPUS, x, y);
}

}  // namespace

void COctopus::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	COctopus* p = CreateMonsTask<COctopus>(&Wander, &pTcb);
	if (!p) return;
	p->nDir = RandomMonsDir();
	if (CreateMonsParts(pTcb, *p, OCTOPUS, x, y, pLabel)) ShowMonsFrame(*p, OCTOPUS);
}

void COctopus::Wander(TCB* pTcb)
{
	COctopus* p = Record(pTcb);
	if (RunMonsShieldedHitBlock(pTcb, *p, OCTOPUS)) return;
	++p->nCount;
	AnimateMons(*p, OCTOPUS, FRAME_PERIOD);
	if (IsMonsTick(p->nCount, TURN_PERIOD)) {
		if (GetRandom() % 2 == 0) {
			RestartMonsState(pTcb, *p, &Spit);
		} else {
			p->nDir = RandomMonsDir();
		}
	}
	const float x = p->fX, y = p->fY;
	StepInDir(&p->fX, &p->fY, p->nDir, 1);
	if (IsOctopusBlocked(p->fX, p->fY)) {
		p->fX = x;
		p->fY = y;
		p->nDir = RandomMonsDir();
	}
	PlaceMonsAtPoint(*p, OCTOPUS);
}

// It stands and spits straight ahead in its 30th frame; in its 61st it roams
// on, counting on.
void COctopus::Spit(TCB* pTcb)
{
	COctopus* p = Record(pTcb);
	if (RunMonsShieldedHitBlock(pTcb, *p, OCTOPUS)) return;
	if (++p->nCount >= SPIT_END) {
		ChangeMonsState(pTcb, &Wander);
		return;
	}
	if (p->nCount == SPIT_FRAME && IsMonsOnScreen(*p)) {
		float tx = p->fX, ty = p->fY;
		StepInDir(&tx, &ty, p->nDir, SPIT_AIM);
		CStone::Create(tx, ty, p->fX, p->fY);
	}
	AnimateMons(*p, OCTOPUS, FRAME_PERIOD);
}

// Still until the stun runs out; a boomerang only clinks it, any other
// attack hurts, the shield does nothing.
void COctopus::Stun(TCB* pTcb)
{
	COctopus* p = Record(pTcb);
	if (IsMonsStunOver(*p)) {
		ChangeMonsState(pTcb, &Wander);
		return;
	}
	if (!IsMonsStruck(*p)) return;
	if (p->cHitArea.nKindRecv & HITKIND_BOOMERANG)
		gDSound.Play(SE_KILL);
	else
		FollowMonsHit(pTcb, OCTOPUS, HurtMons(*p, OCTOPUS));
}

// Pushed back by half the push-back vector for 5 frames, unless a wall or a
// tagged object stops it.
void COctopus::KnockBack(TCB* pTcb)
{
	COctopus* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, OCTOPUS)) return;
	ShowMonsFrame(*p, OCTOPUS);
	PlaceMonsAtPoint(*p, OCTOPUS);
}

void COctopus::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), OCTOPUS);
}
