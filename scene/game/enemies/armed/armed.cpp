/*
 * Runs an armed walker as two tasks on one CArmed record. The body's task walks or stands, takes
 * hits, is knocked back or stunned, and dies; the weapon's task watches for the hero, aims,
 * shoots, throws and rests. They steer each other through the record: the weapon turns the body
 * and sets bHeld to stop it, while nStun set by the body's side freezes most weapon states. Create
 * must make both tasks or neither, and Die ends both.
 */
#include "scene/game/enemies/armed/armed.h"

#include "scene/game/effects/bom.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/task/task.h"

namespace {

constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t AIM_PERIOD = 64;
constexpr int16_t BOW_REST_FRAMES = 120;
constexpr int16_t ARROW_DX = 4;
constexpr int16_t THROW_PERIOD = 64;
constexpr int16_t THROW_ROW_DY = 8;  // the row the boomerang watches
constexpr int16_t THROW_DY = 8;
constexpr int16_t WIND_UP_FRAMES = 60;
constexpr int16_t BOMB_PERIOD = 128;
constexpr int16_t BOMB_REST_FRAMES = 120;
constexpr int16_t FUSE_PERIOD = 8;
constexpr float WALK_STEP = 1;

// The weapon's pictures, bank 2.
constexpr FrameCell SHIELD_CELL = {2, 64, 192, 16, 16};
constexpr FrameCell BOW_WATCH_CELLS[4] = {{2, 64, 208, 16, 16}, {2, 80, 208, 16, 16}, {2, 96, 208, 16, 16},
	{2, 112, 208, 16, 16}};
constexpr FrameCell BOW_REST_CELLS[4] = {{2, 128, 208, 16, 16}, {2, 144, 208, 16, 16}, {2, 160, 208, 16, 16},
	{2, 176, 208, 16, 16}};
constexpr FrameCell BOOMERANG_CELL = {2, 64, 224, 16, 16};
constexpr FrameCell BOMB_CELLS[2] = {{2, 96, 224, 16, 16}, {2, 112, 224, 16, 16}};

// A bomber's four blasts at its death, from its corner.
constexpr int16_t BLAST_DX[4] = {-18, 2, -8, -8};
// Read in pairs with the row above, the blasts lie left, right, above and below, each 10 pixels
// from the point (-8, -8).
constexpr int16_t BLAST_DY[4] = {-8, -8, -18, 2};

CArmed* Record(TCB* pTcb)
{
	return MonsBlock<CArmed>(pTcb);
}

int16_t X(const CArmed* p)
{
	return p->pBody->cPrm.x;
}
int16_t Y(const CArmed* p)
{
	return p->pBody->cPrm.y;
}

void Turn(CArmed* p, int32_t nDir)
{
	TurnMonsArmed(*p, p->cArms, nDir);
}

// Each weapon state calls this at its end, even when stunned or just after changing state, so the
// weapon never lags behind the body.
void PlaceWeapon(CArmed* p, const ArmedGrip& g, const FrameCell& cCell)
{
	PlaceMonsWeapon(p->cArms, (int16_t)(X(p) + g.dx[p->nDir]), (int16_t)(Y(p) + g.dy[p->nDir]), cCell);
}

// Carrying bombs is not enough: without the kind's rule a bomb carrier is hurt by explosions and
// dies without blasts.
bool IsBomber(const CArmed* p)
{
	return p->nType == ARMED_BOMB && (p->pKind->nRules & ARMED_BOMBER_BLASTPROOF);
}

bool IsBlast(const CArmed* p)
{
	return (p->cHitArea.nKindRecv & HITKIND_EXPLOSION) != 0;
}

// The blow is guarded by the kind's rules and the guarding rule.
bool IsGuarding(const CArmed* p)
{
	const ArmedKind& k = *p->pKind;
	if (!(k.nRules & ARMED_EVERY_TYPE_GUARDS) && p->nType != ARMED_SHIELD) return false;
	if ((k.nRules & ARMED_BLASTS_PIERCE) && IsBlast(p)) return false;
	return GuardMons(*p);
}

// A player attack, a running stun and the shield, in this order. True when the step ends here.
bool RunHits(TCB* pTcb, CArmed* p)
{
	const ArmedKind& k = *p->pKind;
	const uint32_t nKinds = p->cHitArea.nKindRecv;
	if (IsMonsStruck(*p)) {
		// The stun is tested before nDeflected, so a kind with both for the boomerang is stunned.
		// Only the last branch returns; a deflected, guarded or blastproof hit falls through to
		// the checks below.
		if ((k.nRules & ARMED_BOOMERANG_STUNS) && (nKinds & HITKIND_BOOMERANG))
			p->nStun = k.cMons.nStunFrames;
		else if (nKinds & k.nDeflected)
			DeflectMonsBlow(*p);
		else if (!IsGuarding(p) && !(IsBomber(p) && IsBlast(p)))
			return FollowMonsHit(pTcb, k.cMons, HurtMons(*p, k.cMons));
	}
	// Catches a stun set just above in the same step, before any shield push is looked at.
	if (p->nStun > 0) {
		RestartMonsState(pTcb, *p, &CArmed::Stun);
		return true;
	}
	if (!IsMonsShieldPushed(*p)) return false;
	// HurtMons runs only when the rule and the heavy hit both hold. A body that survives the push
	// is still knocked back.
	if ((k.nRules & ARMED_DASH_HURTS) && (nKinds & HITKIND_HEAVY) && HurtMons(*p, k.cMons) == MonsHit::KILLED) {
		KillMons(pTcb, k.cMons);
		return true;
	}
	RestartMonsState(pTcb, *p, &CArmed::KnockBack);
	return true;
}

// The drop of the weapon's kind.
void (*DropOf(int32_t nType))(int32_t x, int32_t y)
{
	if (nType == ARMED_BOW) return &DropArrows;
	if (nType == ARMED_BOMB) return &DropBombs;
	// Shield and boomerang carriers both end here.
	return &DropItem;
}

TaskFunc FirstWeaponState(int32_t nType)
{
	switch (nType) {
	case ARMED_BOW: return &CArmed::WeaponBowWatch;
	case ARMED_BOOMERANG: return &CArmed::WeaponBoomerangWatch;
	case ARMED_BOMB: return &CArmed::WeaponBombWatch;
	default: return &CArmed::WeaponShield;
	}
}

// Stunned, the weapon only follows the body.
bool IsWeaponStill(const CArmed* p)
{
	return p->nStun > 0;
}

// The weapon's task goes on in the state, its counter from 0.
void ChangeWeaponState(TCB* pTcb, CArmed* p, TaskFunc pState)
{
	// The weapon has its own counter because nCount belongs to the body's task, which runs on the
	// same record.
	p->nWeaponCount = 0;
	ChangeMonsState(pTcb, pState);
}

void Throw(CArmed* p)
{
	// nDir is 4-way, as the weapon tables are indexed by it, while the boomerang takes an 8-way
	// direction.
	ThrowMonsBoomerang(*p, p->cArms, X(p), (int16_t)(Y(p) + THROW_DY), VecToDir8(p->nDir));
}

}  // namespace

void CArmed::Create(const ArmedKind& k, int32_t nType, float x, float y, const char* pLabel, int32_t nFlags)
{
	TCB* pTcb = nullptr;
	CArmed* p = CreateMonsBlock<CArmed>((nFlags & ARMED_STANDS) ? &Stand : &Walk, k.cMons, x, y, pLabel, &pTcb);
	if (!p) return;
	p->pKind = &k;
	p->nType = nType;
	// Set before the first frame and the weapon are made, since both depend on the facing.
	if (k.bFacesHero) p->nDir = Dir8ToVec(DirFromPoints(gAPPWORK.PlayerX, gAPPWORK.PlayerY, (int32_t)x, (int32_t)y));
	ShowMonsFrame(*p, k.cMons);
	// The bow's cell is only a first picture for any type; the weapon's state puts in its own when
	// it runs.
	if (!CreateMonsWeapon(p->cArms, BOW_WATCH_CELLS[p->nDir], (int16_t)x, (int16_t)y, k.cMons.nBodyOy)) {
		AbandonMonsBlock(pTcb, p);
		return;
	}
	Turn(p, p->nDir);
	p->pWeaponTcb = CreateMonsPartTask(pTcb, FirstWeaponState(p->nType));
	// From here on a failure has more to undo: the weapon is released first, then the block, so no
	// body is left without a weapon task.
	if (p->pWeaponTcb) return;
	ReleaseMonsArms(p->cArms);
	AbandonMonsBlock(pTcb, p);
}

void CArmed::Walk(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (RunHits(pTcb, p)) return;
	const bool bStillWhileHeld = p->pKind->nRules & ARMED_STILL_WHILE_HELD;
	++p->nCount;
	// Kinds without the rule animate here even while held; the others animate at the end of the
	// step, which a held body does not reach.
	if (!bStillWhileHeld) AnimateMons(*p, p->pKind->cMons, FRAME_PERIOD);
	if (p->bHeld) {
		// Held without a walking frame, it still shows the facing its weapon turned it to.
		if (bStillWhileHeld) ShowMonsFrame(*p, p->pKind->cMons);
		return;
	}
	if (IsMonsTick(p->nCount, AIM_PERIOD)) Turn(p, AimByRandomAxis(X(p), Y(p)));
	// The body steps one pixel every second frame, after any new aim, so a turn takes effect in
	// the same step.
	if (IsMonsTick(p->nCount, 2)) {
		if (MoveMonsOrUndo(*p, p->pKind->cMons, WALK_STEP)) Turn(p, RandomMonsDir());
		PlaceMonsAtPoint(*p, p->pKind->cMons);
	}
	if (bStillWhileHeld) AnimateMons(*p, p->pKind->cMons, FRAME_PERIOD);
}

void CArmed::Stand(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (RunHits(pTcb, p)) return;
	++p->nCount;
	AnimateMons(*p, p->pKind->cMons, FRAME_PERIOD);
	// A held body returns before its own turn, so it keeps the facing the weapon gave it.
	if (p->bHeld) return;
	if (IsMonsTick(p->nCount, AIM_PERIOD))
		Turn(p, Dir8ToVec(DirFromPoints(gAPPWORK.PlayerX, gAPPWORK.PlayerY, X(p), Y(p))));
}

void CArmed::KnockBack(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, p->pKind->cMons)) return;
	PlaceMonsAtPoint(*p, p->pKind->cMons);
}

// Still until the stun timer runs out, which a boomerang sets on the kinds it
// stuns; a boomerang restarts the counter without renewing it, other blows
// hurt through any guard.
void CArmed::Stun(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (IsMonsStunOver(*p)) {
		// A body made standing also goes on to Walk; the steps here never go back to Stand.
		ChangeMonsState(pTcb, &Walk);
		return;
	}
	if (!IsMonsStruck(*p)) return;
	if (p->cHitArea.nKindRecv & HITKIND_BOOMERANG) {
		p->nCount = 0;
		gDSound.Play(SE_KILL);
		return;
	}
	// The same exemption as in RunHits, needed again because this state does not call it.
	if (IsBomber(p) && IsBlast(p)) return;
	FollowMonsHit(pTcb, p->pKind->cMons, HurtMons(*p, p->pKind->cMons));
}

// A bomber's blasts follow its fragments, before its label.
void CArmed::Die(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	ReleaseMonsArms(p->cArms);
	// The place of death is kept in cAt for the fragments and blasts. The record itself is still
	// needed for the label, so EndMonsBlock has to come last.
	const MonsFall cAt = LeaveMons(*p, DropOf(p->nType));
	ScatterMons(p->pKind->cMons, cAt);
	if (IsBomber(p))
		for (int i = 0; i < 4; ++i) CExplosion::Create(cAt.x + BLAST_DX[i], cAt.y + BLAST_DY[i]);
	RaiseMonsLabel(*p);
	EndMonsBlock(pTcb, p->pWeaponTcb, p);
}

void CArmed::WeaponShield(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	PlaceWeapon(p, p->pKind->cShield, SHIELD_CELL);
}

void CArmed::WeaponBowWatch(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (!IsWeaponStill(p)) {
		++p->nWeaponCount;
		// Off screen the direction stays DIR_NONE, so the bow never starts to aim there.
		const int32_t nDir = IsMonsOnScreen(*p) ? FaceMonsInLine(X(p), Y(p), p->pKind->nBowRowDy) : DIR_NONE;
		if (nDir != DIR_NONE) {
			Turn(p, nDir);
			// Stops the body from walking or turning itself until WeaponBowAim lets it go as the
			// arrow leaves.
			p->bHeld = true;
			ChangeWeaponState(pTcb, p, &WeaponBowAim);
		}
	}
	PlaceWeapon(p, p->pKind->cBow, BOW_WATCH_CELLS[p->nDir]);
}

// It aims on while the body is stunned.
void CArmed::WeaponBowAim(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	const ArmedKind& k = *p->pKind;
	if (++p->nWeaponCount > k.nAimFrames) {
		p->bHeld = false;
		CArrowMT::Create((int16_t)(X(p) + ARROW_DX), (int16_t)(Y(p) + k.nArrowDy), p->nDir);
		ChangeWeaponState(pTcb, p, &WeaponBowRest);
	}
	PlaceWeapon(p, k.cBowAim, BOW_WATCH_CELLS[p->nDir]);
}

void CArmed::WeaponBowRest(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	// The counter stands still during a stun, so a stun lengthens the rest; otherwise the bow
	// watches again on the 121st step.
	if (!IsWeaponStill(p) && ++p->nWeaponCount > BOW_REST_FRAMES) ChangeWeaponState(pTcb, p, &WeaponBowWatch);
	PlaceWeapon(p, p->pKind->cBow, BOW_REST_CELLS[p->nDir]);
}

// On screen the boomerang goes every 64 frames, or when the hero is in line,
// once the kind's delay is over: at once, or after a wind-up that holds the body.
void CArmed::WeaponBoomerangWatch(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	const ArmedKind& k = *p->pKind;
	// The counter also runs off screen, so a thrower may come into view with its delay already
	// over. It restarts on each return to this state, so the delay applies to every throw.
	if (!IsWeaponStill(p) && ++p->nWeaponCount > k.nThrowDelay && IsMonsOnScreen(*p)) {
		const int32_t nDir = FaceMonsInLine(X(p), Y(p), THROW_ROW_DY);
		if (nDir != DIR_NONE) Turn(p, nDir);
		// A timed throw with no hero in line goes the way the body already faces.
		if (nDir != DIR_NONE || IsMonsTick(p->nWeaponCount, THROW_PERIOD)) {
			if (k.bWindUp) {
				p->bHeld = true;
				ChangeWeaponState(pTcb, p, &WeaponBoomerangWindUp);
			} else {
				Throw(p);
				// bHeld is not set on this path, so the body walks on while its boomerang is out.
				ChangeWeaponState(pTcb, p, &WeaponBoomerangWait);
			}
		}
	}
	PlaceWeapon(p, k.cHeld, BOOMERANG_CELL);
}

void CArmed::WeaponBoomerangWindUp(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (!IsWeaponStill(p) && ++p->nWeaponCount > WIND_UP_FRAMES) {
		// bHeld stays set after the throw, so a thrower that winds up stands still until the
		// boomerang is back.
		Throw(p);
		ChangeWeaponState(pTcb, p, &WeaponBoomerangWait);
	}
	PlaceWeapon(p, p->pKind->cHeld, BOOMERANG_CELL);
}

void CArmed::WeaponBoomerangWait(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (!IsWeaponStill(p)) {
		++p->nWeaponCount;
		// Checked only when not stunned: a boomerang that comes back during a stun is taken up
		// again, and the body let go, once the stun is over.
		if (!p->cArms.bBoomerangOut) {
			p->bHeld = false;
			ShowMonsWeapon(p->cArms, true);
			ChangeWeaponState(pTcb, p, &WeaponBoomerangWatch);
		}
	}
	PlaceWeapon(p, p->pKind->cHeld, BOOMERANG_CELL);
}

// The bomber walks on with its bomb; on screen it throws one every 128 frames.
void CArmed::WeaponBombWatch(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (!IsWeaponStill(p)) {
		++p->nWeaponCount;
		// If the tick at 128 falls off screen, no bomb is thrown, the fuse flickers instead, and
		// the next chance is at 256.
		if (IsMonsOnScreen(*p) && IsMonsTick(p->nWeaponCount, BOMB_PERIOD)) {
			CBom::Create(X(p), Y(p), VecToDir8(p->nDir), 0);
			// Hidden while the thrown bomb is a separate object; WeaponBombRest shows the held one
			// again after its 120 frames.
			ShowMonsWeapon(p->cArms, false);
			ChangeWeaponState(pTcb, p, &WeaponBombRest);
		} else if (IsMonsTick(p->nWeaponCount, FUSE_PERIOD)) {
			p->nFuseAnim ^= 1;
		}
	}
	PlaceWeapon(p, p->pKind->cHeld, BOMB_CELLS[p->nFuseAnim]);
}

void CArmed::WeaponBombRest(TCB* pTcb)
{
	CArmed* p = Record(pTcb);
	if (!IsWeaponStill(p) && ++p->nWeaponCount > BOMB_REST_FRAMES) {
		ShowMonsWeapon(p->cArms, true);
		ChangeWeaponState(pTcb, p, &WeaponBombWatch);
	}
	// The hidden bomb is still placed each step, so it reappears at the body's current position.
	PlaceWeapon(p, p->pKind->cHeld, BOMB_CELLS[p->nFuseAnim]);
}
