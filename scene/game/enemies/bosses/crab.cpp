/*
 * Runs the crab as two tasks over one shared record, each with its own frame counter. The body
 * task goes from Sidestep to Advance to Retreat and back, and an arrow in the open eye diverts it
 * to Hurt or Dying. The eye task cycles through shut, opening, open and closing, and its nEyeLevel
 * is what TestHits reads to decide whether an arrow counts. The body sprite's coordinates are the
 * crab's only position; the other sprites and both hit areas are placed from it. Die must come
 * last, since it ends both tasks and frees the record.
 */
#include "scene/game/enemies/bosses/crab.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/damage.h"
#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/monsblast.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/direction.h"
#include "scene/game/stage/area.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

// Each sprite's picture, layer and offset from where it is placed.
struct CrabPart {
	FrameCell cCell;
	int nLayer;
	int16_t ox, oy;
};
constexpr int16_t LEG_STEP = 6;  // between the legs of a side, upward
// Rows must stay in the order of the sprite indices BODY to LEG_R, since Create uses one index for
// both. The three legs of a side sit at y offsets 10, 4 and -2.
constexpr CrabPart CRAB_PARTS[CCrab::SPRITE_NUM] = {
	{{1, 96, 112, 26, 25}, 8, 0, 0},
	{MONS_EYE_CELLS[0], 8, 0, 0},
	{{1, 129, 113, 14, 24}, 9, -4, 8},
	{{1, 145, 113, 14, 24}, 9, 10, 8},
	{{1, 96, 137, 16, 7}, 9, -8, 10},
	{{1, 96, 137, 16, 7}, 9, -8, 10 - LEG_STEP},
	{{1, 96, 137, 16, 7}, 9, -8, 10 - 2 * LEG_STEP},
	{{1, 112, 137, 16, 7}, 9, 14, 10},
	{{1, 112, 137, 16, 7}, 9, 14, 10 - LEG_STEP},
	{{1, 112, 137, 16, 7}, 9, 14, 10 - 2 * LEG_STEP},
};
constexpr uint32_t PART_COLOUR = 0x808080;
constexpr int16_t EYE_DX = 8, EYE_DY = 12;
// The legs of a side swing by these parts of 4 pixels' wiggle.
constexpr float LEG_SWING[CCrab::LEGS_A_SIDE] = {4, -4, 3};

constexpr float AREA_W = 24, AREA_H = 16;
constexpr float WEAK_D = 8, WEAK_SZ = 8;
constexpr uint32_t SHELL_KINDS = HITKIND_HEAVY | HITKIND_HARD;
constexpr int32_t WALL_W = 23, WALL_H = 15;
constexpr int32_t COLUMN_W = 26;  // the hero's span is tested against this much of its x

constexpr int32_t CRAB_HP = 5;
constexpr int32_t EYE_OPEN_ENOUGH = 2, EYE_OPEN_LEVEL = 3;
constexpr int16_t SIDESTEP_FRAMES = 120, ADVANCE_FRAMES = 60, HURT_FRAMES = 10, DYING_FRAMES = 150;
constexpr int16_t SIDESTEP_PERIOD = 32;  // a turn's chance and a beam
constexpr int16_t BLAST_PERIOD = 16;
constexpr int BLAST_W = 32, BLAST_H = 16;  // about its corner
constexpr float SIDESTEP_WIGGLE = 0.24f, SIDESTEP_SWING = 4;
constexpr float CHARGE_WIGGLE = 0.2f, CHARGE_SWING = 8;
constexpr int CHARGE_SPEED = 1;  // pixels a frame, down as it advances and up as it retreats
constexpr float BEAM_SPEED = 1.2f;
constexpr int32_t EYE_SHUT_FRAMES = 300;
constexpr uint8_t EYE_OPEN_CHANCE = 32;
constexpr int32_t EYE_OPENING_PERIOD = 16, EYE_OPEN_FRAMES = 60, EYE_CLOSING_PERIOD = 8;

CCrab* Record(TCB* pTcb)
{
	return MonsBlock<CCrab>(pTcb);
}

// The eye task goes on in the state, its counter from 0.
void ChangeEyeState(TCB* pTcb, CCrab* p, TaskFunc pState)
{
	// The eye has its own counter because nCount belongs to the body task, which changes state
	// independently.
	p->nEyeCount = 0;
	ChangeMonsState(pTcb, pState);
}

void PlaceSprite(CMapSprite* pSprite, int x, int y)
{
	pSprite->cPrm.x = (int16_t)x;
	pSprite->cPrm.y = (int16_t)y;
}

}  // namespace

void CCrab::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CCrab* p = CreateMonsBlockTask<CCrab>(&Sidestep, &pTcb);
	if (!p) return;
	p->pEyeTask = CreateMonsPartTask(pTcb, &EyeShut);
	// Creation stops at the first failure, whether of the eye task or of a sprite, and leaves the
	// remaining pointers null for the clean-up below.
	bool bMade = p->pEyeTask != nullptr;
	for (int i = 0; i < SPRITE_NUM && bMade; ++i) {
		p->pSprite[i] = CreateFrameSprite<CMapSprite>(CRAB_PARTS[i].cCell, (int16_t)x, (int16_t)y, 0,
			CRAB_PARTS[i].nLayer);
		bMade = p->pSprite[i] != nullptr;
	}
	// Neither area is registered at this point, so the sprites, the tasks and the record are all
	// there is to give back.
	if (!bMade) {
		for (CMapSprite* pSprite : p->pSprite) ReleaseMapSprite(pSprite);  // those not made are null
		EndMonsBlock(pTcb, p->pEyeTask, p);
		return;
	}
	for (int i = 0; i < SPRITE_NUM; ++i) {
		p->pSprite[i]->cPrm.ox = CRAB_PARTS[i].ox;
		p->pSprite[i]->cPrm.oy = CRAB_PARTS[i].oy;
		p->pSprite[i]->cPrm.color = PART_COLOUR;
	}
	p->pSprite[BODY]->cPrm.color = MONS_BODY_COLOUR;
	PlaceSprite(p->pSprite[EYE], (int)x + EYE_DX, (int)y + EYE_DY);
	p->nStartY = (int32_t)y;
	p->nHp = CRAB_HP;
	CopyMonsLabel(p->szLabel, pLabel);
	CHitArea::Init(&p->cBody, x, y, AREA_W, AREA_H, SHELL_KINDS);
	CHitArea::Register(&p->cBody, HITGROUP_MONS);
	CHitArea::Init(&p->cWeak, x, y, WEAK_SZ, WEAK_SZ, 0);
	CHitArea::Register(&p->cWeak, HITGROUP_MONS);
}

int16_t CCrab::X() const
{
	// Reads the body sprite, so it is valid only while that sprite exists; Die copies the position
	// before releasing it.
	return pSprite[BODY]->cPrm.x;
}

int16_t CCrab::Y() const
{
	return pSprite[BODY]->cPrm.y;
}

void CCrab::PlaceAreas()
{
	cBody.x = X();
	cBody.y = Y();
	cWeak.x = X() + WEAK_D;
	cWeak.y = Y() + WEAK_D;
}

void CCrab::Wiggle(float fStep, float fSwing)
{
	// The claws swing in opposition and the casts truncate toward zero: at a swing of 4 and a sine
	// of 0.9 the left goes 3 pixels down and the right 3 up. The moving states call this before
	// MoveOrUndo, so the parts and areas take the body's place from before that frame's move.
	fPhase += fStep;
	const float s = std::sin(fPhase);
	const int x = X(), y = Y();
	PlaceSprite(pSprite[EYE], x + EYE_DX, y + EYE_DY);
	PlaceSprite(pSprite[CLAW_L], x, y + (int)(fSwing * s));
	PlaceSprite(pSprite[CLAW_R], x, y + (int)(-fSwing * s));
	for (int i = 0; i < LEGS_A_SIDE; ++i) {
		PlaceSprite(pSprite[LEG_L + i], x + (int)(LEG_SWING[i] * s), y);
		PlaceSprite(pSprite[LEG_R + i], x + (int)(LEG_SWING[i] * s), y);
	}
	PlaceAreas();
}

void CCrab::RestPose()
{
	PlaceAreas();
	PlaceSprite(pSprite[EYE], X() + EYE_DX, Y() + EYE_DY);
	// Starts at CLAW_L because the body is the reference and the eye, placed above, needs its own
	// offset. The phase is left alone, so the wiggle later resumes where it stopped.
	for (int i = CLAW_L; i < SPRITE_NUM; ++i) PlaceSprite(pSprite[i], X(), Y());
}

void CCrab::SetFlags(uint32_t nFlags)
{
	for (CMapSprite* pPart : pSprite) pPart->cPrm.flags = nFlags;
}

bool CCrab::MoveOrUndo(int dx, int dy)
{
	const int x = X(), y = Y();
	// The body is moved first and tested there, then put back if blocked. Only the body sprite
	// moves; the next Wiggle or RestPose brings the rest along.
	PlaceSprite(pSprite[BODY], x + dx, y + dy);
	if (!IsRectBlocked(X(), Y(), WALL_W, WALL_H)) return false;
	PlaceSprite(pSprite[BODY], x, y);
	return true;
}

void CCrab::ShowEye()
{
	// The level indexes the cell table directly, so it must stay within 0 to 3; the eye states
	// ensure this by leaving EyeOpening at 3 and EyeClosing at 0.
	ShowFrame(&pSprite[EYE]->cPrm, MONS_EYE_CELLS[nEyeLevel]);
}

bool CCrab::TestHits(TCB* pTcb)
{
	if (cBody.nHitNew & HitFrom(HITGROUP_ATTACK)) gDSound.Play(SE_CLINK);  // a new contact with the shell
	// The eye counts any present contact, not just a new one, so an arrow already touching it can
	// still score once the level reaches 2.
	if (!(cWeak.nHit & HitFrom(HITGROUP_ATTACK)) || nEyeLevel < EYE_OPEN_ENOUGH || !(cWeak.nKindRecv & HITKIND_ARROW))
		return false;
	gDSound.Play(SE_BOSS_HIT);
	nHp = CalcMonsDamage(nHp, cBody.nKindRecv);
	if (nHp > 0) {
		SetFlags(SPR_COLOR);
		RestartMonsState(pTcb, *this, &Hurt);
	} else {
		gDSound.Play(SE_KILL);
		// Dying no longer tests hits, so death cannot start twice, and the shell leaves the
		// monsters' group for the blasts that follow.
		CHitArea::ChangeGroup(&cBody, HITGROUP_NEUTRAL);
		RestartMonsState(pTcb, *this, &Dying);
	}
	return true;
}

void CCrab::Sidestep(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	if (p->TestHits(pTcb)) return;
	// Past its 120 frames the count goes round one period, in step with the beams, and cannot overflow.
	if (++p->nCount > SIDESTEP_FRAMES + SIDESTEP_PERIOD) p->nCount -= SIDESTEP_PERIOD;
	// With the crab at x 100 its column runs to 126, and the hero's span is the 8 pixels left of
	// PlayerX, so a PlayerX of 101 to 133 starts the charge.
	if (p->nCount > SIDESTEP_FRAMES && IsSpanOverlap(p->X(), COLUMN_W, gAPPWORK.PlayerX - 8, 8)) {
		RestartMonsState(pTcb, *p, &Advance);
		return;
	}
	p->Wiggle(SIDESTEP_WIGGLE, SIDESTEP_SWING);
	if (IsMonsTick(p->nCount, SIDESTEP_PERIOD)) {
		// Only 0 and 1 set a direction, and other draws keep the current one, so nDir is always -1
		// or 1 and the reversal at a wall works by negation.
		const uint8_t r = GetRandomN(8);
		if (r == 0) p->nDir = -1;
		if (r == 1) p->nDir = 1;
		ShootAtHero<monsbeam::CBeam>((float)(p->X() + EYE_DX), (float)(p->Y() + EYE_DY), BEAM_SPEED);
	}
	if (p->MoveOrUndo(p->nDir, 0)) p->nDir = -p->nDir;
}

void CCrab::Advance(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	if (p->TestHits(pTcb)) return;
	if (++p->nCount > ADVANCE_FRAMES) {
		RestartMonsState(pTcb, *p, &Retreat);
		return;
	}
	p->Wiggle(CHARGE_WIGGLE, CHARGE_SWING);
	p->MoveOrUndo(0, CHARGE_SPEED);
}

void CCrab::Retreat(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	if (p->TestHits(pTcb)) return;
	// The way back ends by position, not by time, because a hurt crab advances again and may be
	// more than 60 pixels down. With its line at 100 it stops at 99.
	if (p->Y() < p->nStartY) {
		RestartMonsState(pTcb, *p, &Sidestep);
		return;
	}
	++p->nCount;
	p->Wiggle(CHARGE_WIGGLE, CHARGE_SWING);
	p->MoveOrUndo(0, -CHARGE_SPEED);
}

void CCrab::Hurt(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	// Hits are not tested during these 10 frames. The crab then charges, whichever state it was
	// struck in.
	if (++p->nCount > HURT_FRAMES) {
		p->SetFlags(0);
		RestartMonsState(pTcb, *p, &Advance);
		return;
	}
	p->RestPose();
}

void CCrab::Dying(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	if (++p->nCount > DYING_FRAMES) {
		gDSound.Play(SE_KILL);
		// Die frees the record, so p must not be used afterwards.
		Die(pTcb);
		return;
	}
	BlastMonsAtRandom(p->nCount, BLAST_PERIOD, (float)(p->X() - BLAST_W / 2), (float)(p->Y() - BLAST_H / 2), BLAST_W,
		BLAST_H);
}

void CCrab::EyeShut(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	// The eye stays shut for at least 300 frames; after that each frame draws a number and only 0
	// opens it.
	if (++p->nEyeCount > EYE_SHUT_FRAMES && GetRandomN(EYE_OPEN_CHANCE) == 0) ChangeEyeState(pTcb, p, &EyeOpening);
}

void CCrab::EyeOpening(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	// The level rises at counts 16, 32 and 48, so arrows start to hurt at 32, before the eye is
	// fully open.
	if (IsMonsTick(++p->nEyeCount, EYE_OPENING_PERIOD)) {
		++p->nEyeLevel;
		p->ShowEye();
	}
	if (p->nEyeLevel >= EYE_OPEN_LEVEL) ChangeEyeState(pTcb, p, &EyeOpen);
}

void CCrab::EyeOpen(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	if (++p->nEyeCount > EYE_OPEN_FRAMES) ChangeEyeState(pTcb, p, &EyeClosing);
}

void CCrab::EyeClosing(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	// Closing is twice as fast: the level falls at 8, 16 and 24, and the eye can be hurt until the
	// second drop.
	if (IsMonsTick(++p->nEyeCount, EYE_CLOSING_PERIOD)) {
		--p->nEyeLevel;
		p->ShowEye();
	}
	if (p->nEyeLevel <= 0) ChangeEyeState(pTcb, p, &EyeShut);
}

void CCrab::Die(TCB* pTcb)
{
	CCrab* p = Record(pTcb);
	const int16_t x = p->X(), y = p->Y();
	CHitArea::Unregister(&p->cBody);
	CHitArea::Unregister(&p->cWeak);
	for (CMapSprite*& pSprite : p->pSprite) {
		ReleaseMapSprite(pSprite);
		pSprite = nullptr;
	}
	BurstMons(&CMeatHahen::Create, x, y);
	// The label is stored in the record, so the event must start before EndMonsBlock frees it.
	if (p->szLabel[0]) StartEvent(p->szLabel);
	EndMonsBlock(pTcb, p->pEyeTask, p);
}
