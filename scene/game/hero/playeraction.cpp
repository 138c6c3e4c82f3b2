#include "scene/framecell.h"
#include "scene/game/map/direction.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/hero/liftobj.h"
#include "scene/game/map/map.h"
#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/sprite/sprite.h"
#include "system/control/inputmap.h"
#include "system/sound/dsound.h"

namespace {

constexpr int32_t LIFT_END = 19;        // the object rises 1 to 18, then it is carried
constexpr int32_t THROW_AT = 11;        // after 10 frames of aim
constexpr int32_t THROW_END = 16;
constexpr int32_t DASH_MIN = 21;        // frames a dash lasts without B held
constexpr int32_t CRASH_END = 11;
constexpr int32_t HOLD_ANIM = 10;
constexpr int32_t DASH_ANIM = 4;
constexpr int32_t BUSY_STEP_ANIM = 20;  // swinging, holding a sub-item up, with the bow
constexpr int32_t DASH_EFFECT_PACE = 16;
constexpr int32_t AFTER_IMAGE_PACE = 8;
constexpr int32_t AFTER_IMAGE_FRAMES = 10;
constexpr int AFTER_IMAGE_LAYER = 4;
constexpr int32_t STEP_SOUND_PACE = 32;
constexpr float DASH_JUMP_SPEED = 2.6f;
constexpr float JUMP_GRAVITY = 0.2f;
constexpr int32_t QUAKE_FRAMES = 10;
constexpr int SPLASH_TINT = 1;

// Where a lifted or carried object sits from the body's top-left, by facing:
// 4 pixels toward it from (0, 12).
constexpr int32_t HOLD_X[4] = {0, 0, -4, 4};
constexpr int32_t HOLD_Y[4] = {16, 8, 12, 12};

// One water drop each way, or one drop toward a side.
void Splash(int16_t x, int16_t y, int nFacing, int nTint)
{
	if (nFacing != DIRVEC_L) CMizushibuki::Create(x, y, 1, 0, nTint);
	if (nFacing != DIRVEC_R) CMizushibuki::Create(x, y, 0, 0, nTint);
}

}  // namespace

void CPlayer::DropLiftObj()
{
	if (!pLiftObj) return;
	pLiftObj->Throw(nDir8);
	pLiftObj = nullptr;
}

void CPlayer::ShowHolding(int32_t nHeight, bool bTowardFacing)
{
	if (pLiftObj) {
		const CMapSpritePrm& body = pSprite->cPrm;
		const int32_t x = body.x + (bTowardFacing ? HOLD_X[nDir] : 0);
		const int32_t y = body.y + (bTowardFacing ? HOLD_Y[nDir] : 12);
		pLiftObj->SetPosition(x, y, nHeight, nDir);
	}
	AdvanceAnim(HOLD_ANIM);
	ShowActionFrame();
}

void CPlayer::LetGo()
{
	DropLiftObj();
	ReleaseBow();
	EndUseItemPose();
	ClearState(PLAYER_HANDS_BUSY);
}

bool CPlayer::EndHoldMove(TCB* pTcb)
{
	EndMove();
	if (!IsOnDamageFloor()) return FallOrWarp(pTcb);
	StartFloorKnockBack(pTcb);
	return true;
}

void CPlayer::Lift(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount >= LIFT_END) {
		p.nCount = 0;
		p.ChangeState(pTcb, &Carry);
		return;
	}
	if (p.KnockBackOnBlow(pTcb)) return;
	p.BeginMove();
	p.nDir8 = VecToDir8(p.nDir);
	if (p.EndHoldMove(pTcb)) return;
	p.ShowHolding(p.nCount, true);
}

void CPlayer::Carry(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (p.KnockBackOnBlow(pTcb)) return;
	p.BeginMove();
	const int nPad = PadToDir8();
	if (nPad != DIR_NONE) {
		p.nDir8 = nPad;
		p.SetDir(PadToVec());
		p.MoveOnMap(gDirStep065[nPad]);
	}
	if (p.EndHoldMove(pTcb)) return;
	if (gInputMap.IsTriggerA()) {
		p.nDir8 = VecToDir8(p.nDir);
		p.nCount = 0;
		p.ChangeState(pTcb, &Throw);
		return;
	}
	p.ShowHolding(PLAYER_LIFT_HEIGHT, true);
}

void CPlayer::Throw(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount >= THROW_AT) {
		p.DropLiftObj();
		p.nCount = 0;
		p.ChangeState(pTcb, &ThrowEnd);
		return;
	}
	if (p.KnockBackOnBlow(pTcb)) return;
	p.BeginMove();
	const int nPad = PadToDir8();
	if (nPad != DIR_NONE) p.nDir8 = nPad;
	if (p.EndHoldMove(pTcb)) return;
	p.ShowHolding(PLAYER_LIFT_HEIGHT, false);
}

void CPlayer::ThrowEnd(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount >= THROW_END) {
		p.ClearState(PLAYER_HANDS_BUSY);
		p.ChangeState(pTcb, &Walk);
		return;
	}
	if (p.KnockBackOnBlow(pTcb)) return;
	p.BeginMove();
	if (p.EndHoldMove(pTcb)) return;
	p.ShowHolding(0, false);
}

void CPlayer::TakeOff(TCB* pTcb, float fSpeed)
{
	SetState(PLAYER_AIRBORNE);
	gDSound.Play(SE_JUMP);
	cHitArea.nKind |= HITKIND_AIRBORNE;
	nCount = 0;
	cJump.SetGravity(JUMP_GRAVITY);
	cJump.Start(fSpeed);
	ChangeState(pTcb, &Jump);
}

void CPlayer::DashStart(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	const int nSound = p.nAttr & MAPCHR_ATR_GRASS ? SE_RUSTLE
		: p.nAttr & MAPCHR_ATR_SUICYUU ? SE_SPLASH : SE_STEP;
	gDSound.Play(nSound);
	p.DashEffect(p.nDir);
	p.cHitArea.nKind |= HITKIND_HEAVY;
	p.SetState(PLAYER_DASH);
	p.nCount = 0;
	p.ChangeState(pTcb, &Dash);
}

void CPlayer::DashEnd()
{
	ClearState(PLAYER_DASH);
	cHitArea.nKind &= ~HITKIND_HEAVY;
	gDSound.Stop(SE_STEP);
	nCount = 0;
}

namespace {

// Where a dash goes next, in the order each is tested.
enum DashExit {
	DASH_RUNS_ON,
	DASH_TO_WALK,
	DASH_TO_SWING,
	DASH_TO_JUMP,  // on with the dash's speed
	DASH_TO_ITEM_GET,
	DASH_TO_KNOCK_BACK,
	DASH_TO_FLOOR_KNOCK_BACK,
	DASH_TO_CRASH,  // the quake and the recoil
	DASH_TO_WARP,
};

// Before the run: its time is up with B let go, A, B, C, the item-get
// request, a blow, the struck shield. The shield's bits are cleared once
// they are looked at: while invincible the blow is just forgotten.
DashExit ExitBeforeRun(CPlayer& p)
{
	if (p.nCount >= DASH_MIN && !gInputMap.IsHoldB()) return DASH_TO_WALK;
	if (gInputMap.IsTriggerA() && p.CanSwing()) return DASH_TO_SWING;
	if (gInputMap.IsTriggerB()) return DASH_TO_WALK;
	if (gInputMap.IsTriggerC()) return DASH_TO_JUMP;
	if (p.nItemGets > 0) return DASH_TO_ITEM_GET;
	if (p.IsHit()) return DASH_TO_KNOCK_BACK;
	const bool bShieldStruck = (p.nState & PLAYER_SHIELD_STRUCK) && p.nInvincible == 0;
	p.ClearState(PLAYER_SHIELD_STRUCK);
	return bShieldStruck ? DASH_TO_CRASH : DASH_RUNS_ON;
}

// After the run, on what the hero reached: a pit is leapt.
DashExit ExitOnGround(const CPlayer& p)
{
	if (p.IsOnDamageFloor()) return DASH_TO_FLOOR_KNOCK_BACK;
	if (p.IsOnPit()) return DASH_TO_JUMP;
	if (p.bOnWarp) return DASH_TO_WARP;
	return DASH_RUNS_ON;
}

// Ends the dash for the exit and starts what follows; false when it runs on.
bool LeaveDash(CPlayer& p, TCB* pTcb, DashExit nExit)
{
	if (nExit == DASH_RUNS_ON) return false;
	p.DashEnd();
	switch (nExit) {
	case DASH_TO_WALK:
		p.ChangeState(pTcb, &CPlayer::Walk);
		break;
	case DASH_TO_SWING:
		p.SwingStart(pTcb);
		break;
	case DASH_TO_JUMP:
		p.TakeOff(pTcb, DASH_JUMP_SPEED);
		break;
	case DASH_TO_ITEM_GET:
		p.TakeItemGet();
		p.ChangeState(pTcb, &CPlayer::ItemGet);
		break;
	case DASH_TO_KNOCK_BACK:
		p.StartKnockBack(pTcb);
		break;
	case DASH_TO_FLOOR_KNOCK_BACK:
		p.StartFloorKnockBack(pTcb);
		break;
	case DASH_TO_CRASH:
		gDSound.Play(SE_HIT);
		StartJishin(QUAKE_FRAMES);
		p.ChangeState(pTcb, &CPlayer::DashCrash);
		break;
	case DASH_TO_WARP:
		p.RunWarpLabel();
		break;
	case DASH_RUNS_ON:
		break;
	}
	return true;
}

// The facing for after the run: the held direction's, which also becomes nDir8, else the present one.
int Steer(CPlayer& p)
{
	const int nPad = PadToDir8();
	if (nPad == DIR_NONE) return p.nDir;
	p.nDir8 = nPad;
	return Dir8ToVec(nPad);
}

// One frame's run the way the hero faces, slower on water; 1 when it moved.
int RunAhead(CPlayer& p)
{
	const int nRun = VecToDir8(p.nDir);
	return p.MoveOnMap(p.nAttr & MAPCHR_ATR_SUICYUU ? gDirStep090[nRun] : gDirStep170[nRun]);
}

// A wall, or a tagged object that the crash sends its second message, stops the run.
bool IsStopped(CPlayer& p, int bMoved)
{
	if (bMoved && !p.bBlocked) return false;
	if (bMoved && p.pBlockTag) p.pBlockTag->nFlags |= TAGFLAG_MSG2;
	return true;
}

void LeaveAfterImage(const CPlayer& p)
{
	const CMapSpritePrm& body = p.pSprite->cPrm;
	const FrameCell cBody = {body.bank, body.u, body.v, body.w, body.h};
	CZanzou::Create((float)(body.x + body.ox), (float)(body.y + body.oy), AFTER_IMAGE_FRAMES, cBody,
		AFTER_IMAGE_LAYER);
}

// The running picture, with the dust or splashes and the after-images at their pace.
void ShowRun(CPlayer& p, int nFacing)
{
	p.AdvanceAnim(DASH_ANIM);
	p.ShowWalkFrame();
	if (p.nCount % DASH_EFFECT_PACE == 0) p.DashEffect(nFacing);
	if (p.nCount % AFTER_IMAGE_PACE == 0) LeaveAfterImage(p);
}

}  // namespace

void CPlayer::Dash(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	++p.nCount;
	if (LeaveDash(p, pTcb, ExitBeforeRun(p))) return;
	p.BeginMove();
	const int nNewDir = Steer(p);
	const int bMoved = RunAhead(p);
	p.EndMove();
	if (IsStopped(p, bMoved)) {
		LeaveDash(p, pTcb, DASH_TO_CRASH);
		return;
	}
	p.SetDir(nNewDir);
	if (!LeaveDash(p, pTcb, ExitOnGround(p))) ShowRun(p, nNewDir);
}

void CPlayer::DashEffect(int nFacing)
{
	const int16_t x = (int16_t)(PixelX() - 8);
	const int32_t py = PixelY();
	if (nAttr & MAPCHR_ATR_GRASS) {
		if (nCount % STEP_SOUND_PACE == 0) gDSound.Play(SE_RUSTLE);
	} else if (nAttr & MAPCHR_ATR_SUICYUU) {
		gDSound.Play(SE_SPLASH);
		const int nTint = nAttr & MAPCHR_ATR_DAMEJI ? SPLASH_TINT : 0;
		const int32_t nRise = nFacing == DIRVEC_D ? 32 : nFacing == DIRVEC_U ? 16 : 8;
		Splash(x, (int16_t)(py - nRise), nFacing, nTint);
	} else {
		if (nCount % STEP_SOUND_PACE == 0) gDSound.Play(SE_STEP);
		if (nAttr & MAPCHR_ATR_SAND) CSmokeMin::Create(x, py - (nFacing == DIRVEC_D ? 32 : 8), 0);
	}
}

void CPlayer::DashCrash(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount >= CRASH_END) {
		p.nCount = 0;
		p.ChangeState(pTcb, &Walk);
		return;
	}
	if (p.KnockBackOnBlow(pTcb)) return;
	p.BeginMove();
	const int bMoved = p.MoveOnMap(gDirStep170[Dir8Opposite(VecToDir8(p.nDir))]);
	p.EndMove();
	if (!bMoved || p.bBlocked) {
		p.nCount = 0;
		p.ChangeState(pTcb, &Walk);
	} else {
		p.FallOrWarp(pTcb);
	}
}

void CPlayer::Jump(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	++p.nCount;
	if (gInputMap.IsTriggerA() && p.CanSwing()) p.SetState(PLAYER_JUMP_ATTACK);
	p.BeginMove();
	if (p.nDir8 != DIR_NONE) p.MoveOnMap(gDirStep170[p.nDir8]);
	p.EndMove();
	if (p.bOnWarp && !p.IsOnPit()) {
		p.RunWarpLabel();
		return;
	}
	if (p.cJump.Move()) {
		p.pSprite->cPrm.oy = (int16_t)-p.cJump.GetHeight();
		return;
	}
	p.JumpLand(p.nDir);
	p.ClearState(PLAYER_AIRBORNE);
	p.pSprite->cPrm.oy = 0;
	p.cHitArea.nKind &= ~HITKIND_AIRBORNE;
	p.nCount = 0;
	if (p.nState & PLAYER_JUMP_ATTACK) p.ChangeState(pTcb, &Swing);
	else p.ChangeState(pTcb, &Walk);
}

void CPlayer::JumpLand(int nFacing)
{
	const int16_t x = (int16_t)(PixelX() - 8), y = (int16_t)(PixelY() - 8);
	if (nAttr & MAPCHR_ATR_GRASS) {
		gDSound.Play(SE_RUSTLE);
	} else if (nAttr & MAPCHR_ATR_SUICYUU) {
		gDSound.Play(SE_SPLASH);
		CRipple::Create(pSprite->cPrm.x, (int16_t)(pSprite->cPrm.y + 14));
		Splash(x, y, nFacing, nAttr & MAPCHR_ATR_DAMEJI ? SPLASH_TINT : 0);
	} else if (nAttr & MAPCHR_ATR_SAND) {
		CSmokeMin::Create(x, y, 0);
	}
}

bool CPlayer::StepWithoutTurning()
{
	BeginMove();
	const int nPad = PadToDir8();
	if (nPad == DIR_NONE) return false;
	MoveOnMap(gDirStep065[nPad]);
	const int32_t nWas = nAnim;
	AdvanceAnim(BUSY_STEP_ANIM);
	return nAnim != nWas;
}

bool CPlayer::StepBusy(TCB* pTcb)
{
	if (KnockBackOnBlow(pTcb)) return true;
	StepWithoutTurning();
	ShowActionFrame();
	EndMove();
	return FallOrWarp(pTcb);
}

void CPlayer::Swing(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	++p.nCount;
	if (!(p.nState & (PLAYER_SWING | PLAYER_JUMP_ATTACK))) {
		p.ChangeState(pTcb, &Walk);
		return;
	}
	p.StepBusy(pTcb);
}
