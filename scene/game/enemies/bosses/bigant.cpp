/*
 * Runs an ant drawn as a rotated quad, one task state a frame. Circle and Chase hand over to each
 * other by frame count, and both test for blows before they move. A blow that hurts leads to
 * KnockBack and a boomerang to Stun, and both of these go on in Chase. The flags given at creation
 * decide size, hardness and picture throughout, and the hit area is kept on the ant's position by
 * hand.
 */
#include "scene/game/enemies/bosses/bigant.h"

#include "scene/game/draw/rotatedquad.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsheading.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/stage/area.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

namespace {

// A variant's size: the hit points of its hardness scaled, the side of its
// hit area (the quad is half as long again) and the kinds it adds.
struct AntSize {
	int32_t nHpMul, nHpDiv;
	float fSize;
	uint32_t nAreaKinds;
};
constexpr AntSize ANT_SMALL = {1, 2, 8, 0};
constexpr AntSize ANT_MIDDLE = {1, 1, 16, 0};
constexpr AntSize ANT_BIG = {2, 1, 32, HITKIND_HEAVY};
constexpr int32_t HP_SOFT = 6, HP_HARD = 9;

// Its picture: 32 x 16 of bank 3, head to the right, two frames one below
// the other; the hard ant's beside the soft one's.
constexpr uint8_t ANT_BANK = 3;
constexpr uint16_t ANT_U_SOFT = 64, ANT_U_HARD = 96, ANT_V = 64;
constexpr uint16_t ANT_W = 32, ANT_H = 16;
// The pivot a third of the way from its back.
constexpr CVec2 ANT_CORNERS[4] = {{-0.5f, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-0.5f, 0.5f}};

constexpr float START_HEADING = 0.1f, START_TURN = 0.2f;
constexpr int16_t CIRCLE_FRAMES = 120;
constexpr int16_t CHASE_END = 46;
constexpr int16_t KNOCK_FRAMES = 10;
constexpr int16_t WALK_PERIOD = 8;
constexpr float CIRCLE_SPEED = 0.8f, CHASE_SPEED = 1.2f;
constexpr float TURN_STEP = 0.07f, TURN_MAX = 0.2f;
constexpr int32_t STUN_FRAMES = 150;
constexpr int ANT_FRAGMENTS = 2;

// Small wins if both size flags are set; with neither, the ant is the middle one.
const AntSize& SizeOf(int32_t nFlags)
{
	if (nFlags & BIGANT_SMALL) return ANT_SMALL;
	if (nFlags & BIGANT_BIG) return ANT_BIG;
	return ANT_MIDDLE;
}

bool IsHard(int32_t nFlags)
{
	return (nFlags & BIGANT_HARD) != 0;
}

CBigAnt* Record(TCB* pTcb)
{
	return MonsRecord<CBigAnt>(pTcb);
}

}  // namespace

void CBigAnt::Create(float x, float y, const char* pLabel, int nFlags)
{
	TCB* pTcb = nullptr;
	CBigAnt* p = CreateMonsTask<CBigAnt>(&Circle, &pTcb);
	if (!p) return;
	const uint16_t aNone[4] = {};
	p->pQuad = CreateMonsQuad(ANT_BANK, aNone, aNone);
	if (!p->pQuad) {
		// No hit area is registered yet, so ending the task is enough here and Die is not needed.
		pTcb->pPool->KillTask(pTcb);
		return;
	}
	const AntSize& s = SizeOf(nFlags);
	// Multiplied before the whole-number division: a small hard ant gets 9 * 1 / 2 = 4, a big hard
	// one 18, a small soft one 3.
	p->nHp = (IsHard(nFlags) ? HP_HARD : HP_SOFT) * s.nHpMul / s.nHpDiv;
	p->fX = x;
	p->fY = y;
	p->fHeading = START_HEADING;
	p->fTurn = START_TURN;
	p->nFlags = nFlags;
	CopyMonsLabel(p->szLabel, pLabel);
	// Needs the quad, flags, heading and position set above, as it works out the corners from
	// them.
	p->UpdateQuad();
	CHitArea::Init(&p->cHitArea, x, y, s.fSize, s.fSize, (IsHard(nFlags) ? HITKIND_HARD : 0) | s.nAreaKinds);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS);
}

void CBigAnt::ShowPicture()
{
	const uint16_t u = IsHard(nFlags) ? ANT_U_HARD : ANT_U_SOFT;
	const uint16_t v = (uint16_t)(ANT_V + ANT_H * nFrame);
	CQuadPrm& q = pQuad->cPrm;
	// Same corner order as ANT_CORNERS, so the two must change together. Frame 1 starts at v = 64
	// + 16 = 80.
	const uint16_t aU[4] = {u, (uint16_t)(u + ANT_W), (uint16_t)(u + ANT_W), u};
	const uint16_t aV[4] = {v, v, (uint16_t)(v + ANT_H), (uint16_t)(v + ANT_H)};
	for (int i = 0; i < 4; ++i) {
		q.u[i] = aU[i];
		q.v[i] = aV[i];
	}
}

void CBigAnt::UpdateQuad()
{
	PlaceQuadCorners(&pQuad->cPrm, ANT_CORNERS, SizeOf(nFlags).fSize, fHeading, fX, fY);
	// The corners follow the ant on every call; the walking frame flips only on the tick.
	if (!IsMonsTick(nCount, WALK_PERIOD)) return;
	nFrame ^= 1;
	ShowPicture();
}

void CBigAnt::Move(float fSpeed)
{
	MoveMonsAlongHeading(*this, fSpeed);
	UpdateQuad();
	cHitArea.x = fX;
	cHitArea.y = fY;
}

// True when the state has changed or the ant is gone: the caller must then return without touching
// it.
bool CBigAnt::TestHits(TCB* pTcb)
{
	if (!(cHitArea.nHit & HitFrom(HITGROUP_ATTACK))) return false;
	const uint32_t nKinds = cHitArea.nKindRecv;
	// Tested first, so a boomerang costs no HP even when another kind arrives with it. It only
	// sets nStun; changing state is left to TestHitsAndStun, and an ant already in Stun simply has
	// its time set afresh.
	if (nKinds & HITKIND_BOOMERANG) {
		gDSound.Play(SE_KILL);
		nStun = STUN_FRAMES;
		return false;
	}
	if (IsHard(nFlags) && (nKinds & HITKIND_ARROW)) {
		gDSound.Play(SE_CLINK);
		return false;
	}
	nHp = IsHard(nFlags) ? CalcMonsDamageFireWeak(nHp, nKinds) : CalcMonsDamageArrowWeak(nHp, nKinds);
	if (nHp >= 1) {
		gDSound.Play(SE_HIT);
		SetMonsSpriteTint(pQuad, true);
		RestartMonsState(pTcb, *this, &KnockBack);
		return true;
	}
	gDSound.Play(SE_KILL);
	// Die must come before KillTask, since it still reads the ant's record and takes its hit area
	// off the list.
	Die(pTcb);
	pTcb->pPool->KillTask(pTcb);
	return true;
}

bool CBigAnt::TestHitsAndStun(TCB* pTcb)
{
	if (TestHits(pTcb)) return true;
	// Also catches a stun cut short by a knock-back: if nStun is still above 0 when Chase next
	// runs, the ant goes back to Stun.
	if (nStun <= 0) return false;
	RestartMonsState(pTcb, *this, &Stun);
	return true;
}

void CBigAnt::Circle(TCB* pTcb)
{
	CBigAnt* p = Record(pTcb);
	if (p->TestHitsAndStun(pTcb)) return;
	if (++p->nCount > CIRCLE_FRAMES) {
		RestartMonsState(pTcb, *p, &Chase);
		return;
	}
	p->Move(CIRCLE_SPEED);
}

void CBigAnt::Chase(TCB* pTcb)
{
	CBigAnt* p = Record(pTcb);
	if (p->TestHitsAndStun(pTcb)) return;
	// From a count of 0 this gives 45 moving frames, as the 46th only changes state; Circle's test
	// lets all 120 move.
	if (++p->nCount >= CHASE_END) {
		RestartMonsState(pTcb, *p, &Circle);
		return;
	}
	p->fTurn = SteerMonsTurn(p->fTurn, p->fHeading, p->fX, p->fY, TURN_STEP, TURN_MAX);
	p->Move(CHASE_SPEED);
}

void CBigAnt::Stun(TCB* pTcb)
{
	CBigAnt* p = Record(pTcb);
	if (IsMonsStunOver(*p)) {
		ChangeMonsState(pTcb, &Chase);
		return;
	}
	// Plain TestHits, because the ant is already stunned and must not restart this state each
	// frame.
	if (p->TestHits(pTcb)) return;
	p->cHitArea.x = p->fX;
	p->cHitArea.y = p->fY;
}

void CBigAnt::KnockBack(TCB* pTcb)
{
	CBigAnt* p = Record(pTcb);
	if (++p->nCount > KNOCK_FRAMES) {
		SetMonsSpriteTint(p->pQuad, false);
		ChangeMonsState(pTcb, &Chase);
		return;
	}
	// Half the push on each of 10 frames: a push of 8 moves it 4 a frame, 40 in all. Blows are not
	// tested meanwhile.
	p->fX += (float)(p->cHitArea.nPushX >> 1);
	p->fY += (float)(p->cHitArea.nPushY >> 1);
	p->UpdateQuad();
	p->cHitArea.x = p->fX;
	p->cHitArea.y = p->fY;
}

// Gives back what Create took, then bursts and raises the label, if there is one. It does not end
// the task; TestHits does that.
void CBigAnt::Die(TCB* pTcb)
{
	CBigAnt* p = Record(pTcb);
	CHitArea::Unregister(&p->cHitArea);
	ReleaseMapQuad(p->pQuad);
	p->pQuad = nullptr;
	BurstMons(&CMeatHahen::Create, (int16_t)p->fX, (int16_t)p->fY, ANT_FRAGMENTS);
	if (p->szLabel[0]) StartEvent(p->szLabel);
}
