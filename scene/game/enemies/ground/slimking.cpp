#include "scene/game/enemies/ground/slimking.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/ground/slim.h"
#include "scene/game/enemies/monsblast.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/map.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sound/dsound.h"

namespace {

constexpr FrameCell KING_CELLS[] = {
	{3, 0, 0, 48, 48},
	{3, 0, 48, 48, 48},
};

void LeaveTwoSlimes(int32_t x, int32_t y);

// Its death leaves two big slimes where the drop would lie.
constexpr MonsKind KING = {
	.nHp = 10,
	.fAreaW = 48,
	.fAreaH = 48,
	.nAreaKinds = HITKIND_HEAVY,
	.nWallW = 48,
	.nWallH = 48,
	.pCells = KING_CELLS,
	.nFrames = 2,
	.pDrop = &LeaveTwoSlimes,
	.pFragment = &CSlimHahen::Create,
	.pWander = &CSlimKing::Idle,
	.pKnockBack = &CSlimKing::Hurt,
	.pDie = &CSlimKing::Die,
};

constexpr int16_t RAGE_END = 180;  // from 11 after a hit: 170 frames
constexpr int32_t RAGE_SPEED = 2;
constexpr int32_t RAGE_QUAKE_FRAMES = 30;
constexpr int16_t RAIN_PERIOD = 16;       // a slime somewhere in the view
constexpr int16_t HERO_RAIN_PERIOD = 32;  // and one on the hero
constexpr uint8_t VIEW_W = 160, VIEW_H = 128;
constexpr float SHED_D = 16;  // the shed slime's corner from the king's
constexpr int16_t DYING_END = 150;
constexpr int16_t BLAST_PERIOD = 16;
constexpr uint8_t BLAST_SPREAD = 16;

CSlimKing* Record(TCB* pTcb)
{
	return MonsRecord<CSlimKing>(pTcb);
}

void LeaveTwoSlimes(int32_t x, int32_t y)
{
	CSlim::Create((float)x, (float)y);
	CSlim::Create((float)x, (float)y);
}

// A boomerang holds it (counter 0, SE_KILL); a new touch of fire hurts it
// (SE_HIT, counter 0, the flash, the hurt pause). True when either came.
bool TestKingHits(TCB* pTcb, CSlimKing& m)
{
	const CHitArea& a = m.cHitArea;
	if ((a.nHit & HitFrom(HITGROUP_ATTACK)) && (a.nKindRecv & HITKIND_BOOMERANG)) {
		m.nCount = 0;
		gDSound.Play(SE_KILL);
		return true;
	}
	if (!(a.nHitNew & HitFrom(HITGROUP_ATTACK)) || !(a.nKindRecv & HITKIND_FIRE)) return false;
	gDSound.Play(SE_HIT);
	SetMonsTint(m, true);
	RestartMonsState(pTcb, m, &CSlimKing::Hurt);
	return true;
}

// While the quake lasts: a slime somewhere in the view every 16 counts and one on the hero every 32.
void RainSlimes(int16_t nCount)
{
	if (!IsJishin()) return;
	if (IsMonsTick(nCount, RAIN_PERIOD)) {
		const int32_t dx = GetRandomN(VIEW_W);
		const int32_t dy = GetRandomN(VIEW_H);
		CSlimFall::Create((float)(GetMapScrollX() + dx), (float)(GetMapScrollY() + dy), 0);
	}
	if (IsMonsTick(nCount, HERO_RAIN_PERIOD)) CSlimFall::Create((float)gAPPWORK.PlayerX, (float)gAPPWORK.PlayerY, 0);
}

}  // namespace

void CSlimKing::Create(float x, float y, const char* pLabel)
{
	CreateMons<CSlimKing>(&Idle, KING, MonsPixel(x), MonsPixel(y), pLabel);
}

void CSlimKing::Idle(TCB* pTcb)
{
	CSlimKing* p = Record(pTcb);
	if (TestKingHits(pTcb, *p)) return;
	StepSlimBounce(*p, KING);
}

// Five frames shaking on the spot; then the damage of what touches it now.
void CSlimKing::Hurt(TCB* pTcb)
{
	CSlimKing* p = Record(pTcb);
	if (!StepMonsPause(*p)) {
		if (IsMonsTick(p->nCount, SLIM_FRAME_PERIOD)) AdvanceMonsFrame(*p, KING);
		return;
	}
	p->nHp = KING.pDamage(p->nHp, p->cHitArea.nKindRecv);
	if (p->nHp > 0) {
		const float x = p->fX + SHED_D, y = p->fY + SHED_D;
		CSlimMid::Create(x, y);
		BurstMons(KING.pFragment, (int16_t)x, (int16_t)y);
		SetMonsTint(*p, false);
		ChangeMonsState(pTcb, &Rage);
		return;
	}
	gDSound.Play(SE_KILL);
	CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
	RestartMonsState(pTcb, *p, &Dying);
}

void CSlimKing::Rage(TCB* pTcb)
{
	CSlimKing* p = Record(pTcb);
	if (++p->nCount > RAGE_END) {
		ChangeMonsState(pTcb, &Idle);
		return;
	}
	if (TestKingHits(pTcb, *p)) return;
	RainSlimes(p->nCount);
	if (MoveSlimBouncer(*p, KING, RAGE_SPEED)) StartJishin(RAGE_QUAKE_FRAMES);
}

// Still flashing, in small explosions over its corner.
void CSlimKing::Dying(TCB* pTcb)
{
	CSlimKing* p = Record(pTcb);
	if (++p->nCount > DYING_END) {
		KillMons(pTcb, KING);
		return;
	}
	BlastMonsAtRandom(p->nCount, BLAST_PERIOD, p->fX, p->fY, BLAST_SPREAD, BLAST_SPREAD);
}

void CSlimKing::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), KING);
}
