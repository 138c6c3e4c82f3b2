/*
 * Runs a person as a task with four states. Walk and Face hand over to each other as the hero
 * enters and leaves the near area; Stand keeps its place until a message sends it to Blink, which
 * ends in Die. The body sprite's coordinates are the position, and Place derives the shadow and
 * both areas from them. The tag carries words both ways: Talk and Stand clear the flags they act
 * on, and SetFacing writes the direction back into nMsg. nCount paces animation, steps, turns and
 * pushes.
 */
#include "scene/game/objects/people/npc.h"

#include "scene/framecell.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/maphit.h"
#include "scene/game/objects/solidobject.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/sprite/sprite.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int NPC_LAYER = 9;
constexpr int NPC_SHADOW_LAYER = 10;
constexpr int16_t NPC_W = 16;
constexpr int16_t NPC_H = 24;
constexpr int16_t SHADOW_DY = 20;
constexpr uint8_t SHADOW_ALPHA = 128;  // as the hero's
constexpr FrameCell SHADOW_FRAME = {1, 96, 40, 16, 8};

// Talk area and nearness area, relative to the body's top-left.
constexpr float TALK_DX = -4, TALK_DY = -4, TALK_W = 24, TALK_H = 22;
constexpr float NEAR_DX = -32, NEAR_DY = -32, NEAR_W = 80, NEAR_H = 88;

constexpr int16_t ANIM_PACE = 8;      // frames a walking frame shows
constexpr int16_t TURN_PACE = 128;    // a walking person turns at random this often
constexpr int16_t STEP_PACE = 4;      // and takes a pixel's step this often
constexpr int16_t PUSH_REST = 60;     // steps after which a push runs the label again
constexpr int16_t BLINK_END = 150;
constexpr int16_t BLINK_PACE = 4;
constexpr int16_t BLINK_ANIM_PACE = 8;
constexpr int32_t DIR_NUM = 4;

// The hero is beside the person when it is this far left or right of the body.
constexpr int32_t FACE_SIDE_LEFT = 8;
// Measured from the body's left edge: its width of 16 and 8 pixels more.
constexpr int32_t FACE_SIDE_RIGHT = 24;
constexpr int32_t FACE_BELOW = 8;

// Body frames: bank 2; per look the corner of its down frame.
constexpr uint16_t NPC_BANK = 2;
struct NpcLook {
	uint16_t u, v;
};
constexpr NpcLook NPC_LOOKS[NPC_TYPE_MAX] = {{0, 0}, {64, 0}, {128, 0}, {192, 0}, {0, 96}, {0, 144}};

// What each state reads of the tag.
constexpr uint32_t WALK_READS = TAGFLAG_TOUCHED;
constexpr uint32_t STAND_READS = TAGFLAG_TOUCHED | TAGFLAG_MSG1 | TAGFLAG_PUSHED;

// People are made in P_MONS, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CNpc)) <= P_MONS_SIZE.nRoomBytes, "a person fits P_MONS's room");

// The look's frame facing nDir: down and up in its first column, left and right in its second.
FrameCell NpcFrame(int32_t nType, int32_t nDir, int32_t nAnim)
{
	const NpcLook& look = NPC_LOOKS[nType];
	// Type 1 facing right (3) with nAnim 1 gives u = 64 + 32 + 16 = 112 and v = 0 + 24 = 24.
	return {NPC_BANK, (uint16_t)(look.u + 32 * (nDir / 2) + 16 * nAnim), (uint16_t)(look.v + 24 * (nDir % 2)),
		(uint16_t)NPC_W, (uint16_t)NPC_H};
}

// Each state's person.
CNpc* Npc(TCB* pTcb)
{
	return static_cast<CNpc*>(pTcb->pUser);
}

}  // namespace

CNpc* CNpc::Create(int type, float x, float y, const char* pName, int nDir, int nFlags)
{
	// The type indexes NPC_LOOKS, so one out of range is refused, while a bad direction just
	// becomes down.
	if (!GOS_VERIFY(type<NPC_TYPE_MAX) || !GOS_VERIFY(type>=0)) return nullptr;
	if (nDir < 0 || nDir >= DIR_NUM) nDir = DIRVEC_D;
	TCB* pTcb = CreateRecordTask<CNpc>((nFlags & NPC_STAND) ? &CNpc::Stand : &CNpc::Walk, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	CNpc* p = Npc(pTcb);
	p->nType = type;
	p->nDir = nDir;
	p->nAnim = 0;
	p->nCount = 0;
	p->nFlags = (uint32_t)nFlags;
	const int16_t sx = (int16_t)x;
	const int16_t sy = (int16_t)y;
	p->pShadow = CreateFrameSprite<CMapSprite>(SHADOW_FRAME, sx, sy, SPR_ALPHA, NPC_SHADOW_LAYER);
	p->pSprite = CreateFrameSprite<CMapSprite>(NpcFrame(type, nDir, 0), sx, sy, 0, NPC_LAYER);
	// Both areas are filled in before the check below, because Die unregisters them on the failure
	// path as well.
	CHitArea::Init(&p->cHitArea, sx + TALK_DX, sy + TALK_DY, TALK_W, TALK_H, 0);
	CHitArea::Init(&p->cNearArea, sx + NEAR_DX, sy + NEAR_DY, NEAR_W, NEAR_H, 0);
	// The tag comes last in the test, so none is taken when a sprite is lacking.
	if (!p->pShadow || !p->pSprite || !CHitArea::AttachTag(&p->cHitArea, TAGID_PERSON, pName)) {
		p->Die(pTcb);
		return nullptr;
	}
	p->pShadow->cPrm.alpha = SHADOW_ALPHA;
	CHitArea::Register(&p->cHitArea, HITGROUP_TAGGED);
	// The direction goes into the tag, so this has to follow AttachTag.
	p->Tag()->nMsg = (uint8_t)nDir;
	CHitArea::ClearShotStop(&p->cHitArea);
	CHitArea::Register(&p->cNearArea, HITGROUP_NEUTRAL);
	CHitArea::ClearShotStop(&p->cNearArea);
	return p;
}

void CNpc::Animate()
{
	if (nCount % ANIM_PACE == 0) nAnim ^= 1;
	ShowFrame(&pSprite->cPrm, NpcFrame(nType, nDir, nAnim));
}

void CNpc::SetFacing(int32_t nNewDir)
{
	// The tag's nMsg mirrors nDir. A change of direction goes through here, or the two would
	// disagree.
	nDir = nNewDir;
	Tag()->nMsg = (uint8_t)nDir;
}

void CNpc::FaceHero()
{
	const int32_t px = gAPPWORK.PlayerX;
	const int32_t py = gAPPWORK.PlayerY;
	const int32_t x = pSprite->cPrm.x;
	const int32_t y = pSprite->cPrm.y;
	// With the body at (100, 100) a hero at x 91 or less is to the left and at 125 or more to the
	// right. From 92 to 124 the height decides: y 109 or more turns the person down, less turns it
	// up.
	if (px < x - FACE_SIDE_LEFT || px > x + FACE_SIDE_RIGHT)
		SetFacing(px > x ? DIRVEC_R : DIRVEC_L);
	else
		SetFacing(py - FACE_BELOW > y ? DIRVEC_D : DIRVEC_U);
}

void CNpc::TurnAtRandom()
{
	// The draw may give the direction it already has.
	SetFacing(GetRandom() % DIR_NUM);
}

void CNpc::Place()
{
	const float x = pSprite->cPrm.x;
	const float y = pSprite->cPrm.y;
	cHitArea.x = x + TALK_DX;
	cHitArea.y = y + TALK_DY;
	cNearArea.x = x + NEAR_DX;
	cNearArea.y = y + NEAR_DY;
	pShadow->cPrm.x = pSprite->cPrm.x;
	pShadow->cPrm.y = (int16_t)(pSprite->cPrm.y + SHADOW_DY);
}

// The map's walls, and the map's edge, which nobody walks past.
bool CNpc::IsBlocked() const
{
	const int32_t x = pSprite->cPrm.x;
	const int32_t y = pSprite->cPrm.y;
	return !IsRectInMap(x, y, NPC_W, NPC_H) || MapHitTest(x, y, NPC_W, NPC_H) != 0;
}

bool CNpc::Talk()
{
	if (!(Tag()->nFlags & TAGFLAG_TOUCHED)) return false;
	// The flag is cleared before the event starts, so one touch runs the label once. The callers
	// end their frame when this returns true.
	Tag()->nFlags &= ~TAGFLAG_TOUCHED;
	StartNamedEvent("*%s", Tag()->szName);
	return true;
}

void CNpc::RunPush()
{
	StartNamedEvent("*%s_PUSH", Tag()->szName);
}

void CNpc::Walk(TCB* pTcb)
{
	CNpc* p = Npc(pTcb);
	// Nearness is tested before the count and the step, so the person stops where it is as soon as
	// the hero is near.
	if (p->cNearArea.nHit & HitFrom(HITGROUP_PLAYER)) {
		ChangeObjectState(pTcb, &CNpc::Face, p->Tag(), WALK_READS);
		return;
	}
	++p->nCount;
	p->Animate();
	if (p->nCount % TURN_PACE == 0) p->TurnAtRandom();
	if (p->Talk()) return;
	// A pixel every 4 counts and a turn every 128 make at most 32 steps between two timed turns.
	if (p->nCount % STEP_PACE != 0) return;
	CMapSpritePrm& body = p->pSprite->cPrm;
	// IsBlocked reads the sprite itself, so the step is made there first and the old place kept to
	// go back to.
	const int16_t nOldX = body.x;
	const int16_t nOldY = body.y;
	switch (p->nDir) {
	case DIRVEC_D: ++body.y; break;
	case DIRVEC_U: --body.y; break;
	case DIRVEC_L: --body.x; break;
	default: ++body.x; break;
	}
	if (p->IsBlocked()) {
		// A blocked person turns and stays; it tries the new direction at its next step, 4 counts
		// later.
		p->TurnAtRandom();
		body.x = nOldX;
		body.y = nOldY;
	}
	p->Place();
}

void CNpc::Face(TCB* pTcb)
{
	CNpc* p = Npc(pTcb);
	if (!(p->cNearArea.nHit & HitFrom(HITGROUP_PLAYER))) {
		ChangeObjectState(pTcb, &CNpc::Walk, p->Tag(), WALK_READS);
		return;
	}
	// The count runs on from Walk, so the walking animation keeps its rhythm through the change.
	++p->nCount;
	p->Animate();
	if (!(p->nFlags & NPC_NO_TURN)) p->FaceHero();
	if (p->Talk()) return;
	if (p->IsBlocked()) p->TurnAtRandom();
	p->Place();
}

void CNpc::Stand(TCB* pTcb)
{
	CNpc* p = Npc(pTcb);
	++p->nCount;
	// The message goes before talk and push, so a person told to vanish runs no label in that
	// frame.
	if (p->Tag()->nFlags & TAGFLAG_MSG1) {
		p->Tag()->nFlags &= ~TAGFLAG_MSG1;
		// The area leaves the tagged group for the blinking time, but the tag stays attached until
		// Die frees it.
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
		// Blink measures its length with the same counter, so it has to start from 0.
		p->nCount = 0;
		ChangeObjectState(pTcb, &CNpc::Blink, p->Tag(), STAND_READS);
		return;
	}
	if (p->Talk()) return;
	if (p->Tag()->nFlags & TAGFLAG_PUSHED) {
		// The flag is cleared even when the push comes too early, so pushes are not saved up: one
		// at count 60 is lost, one at 61 runs the label and starts the rest again. The count also
		// starts at 0 on creation, so the first push has to wait as well.
		p->Tag()->nFlags &= ~TAGFLAG_PUSHED;
		if (p->nCount > PUSH_REST && (p->nFlags & NPC_PUSHABLE)) {
			p->nCount = 0;
			p->RunPush();
			return;
		}
	}
	if (!(p->nFlags & NPC_NO_TURN) && (p->cNearArea.nHit & HitFrom(HITGROUP_PLAYER))) p->FaceHero();
	// Even without a turn this writes nDir into the tag again, over whatever nMsg held.
	p->SetFacing(p->nDir);
	p->Animate();
	p->Place();
}

void CNpc::Blink(TCB* pTcb)
{
	CNpc* p = Npc(pTcb);
	++p->nCount;
	// Counts 1 to 150 are shown and 151 ends the person. The body is toggled at multiples of 4, 37
	// times in all, while the shadow stays as it is.
	if (p->nCount > BLINK_END) {
		p->Die(pTcb);
		return;
	}
	if (p->nCount % BLINK_PACE == 0) ToggleSpriteHidden(p->pSprite);
	if (p->nCount % BLINK_ANIM_PACE == 0) p->nAnim ^= 1;
	ShowFrame(&p->pSprite->cPrm, NpcFrame(p->nType, p->nDir, p->nAnim));
	p->Place();
}

void CNpc::Die(TCB* pTcb)
{
	// The areas lie inside this record, so they leave their groups before it is deleted, and the
	// tag is freed while cHitArea still exists. After the delete just pTcb, a parameter, is used;
	// a caller must return without touching the person.
	CHitArea::Unregister(&cHitArea);
	CHitArea::Unregister(&cNearArea);
	ReleaseMapSprite(pSprite);
	ReleaseMapSprite(pShadow);
	CHitArea::FreeTag(&cHitArea);
	delete this;
	pTcb->pPool->KillTask(pTcb);
}
