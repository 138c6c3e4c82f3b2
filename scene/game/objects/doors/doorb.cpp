/*
 * Runs the shutter door as a ring of four steps: Closed, Open, Opened, Close. The two resting
 * steps read the message flags on the tag and set the door's saved flag as they start a move; the
 * two moving steps just call Slide until it reports arrival. Each change of step passes MESSAGES,
 * so a message sent during a slide is still there for the next resting step.
 */
#include "scene/game/objects/doors/doorb.h"

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/sound/dsound.h"

namespace {

constexpr float LEAF_OPEN = 8;
// What every state keeps over a change: a message waits for the state that reads it.
constexpr uint32_t MESSAGES = TAGFLAG_MSG1 | TAGFLAG_MSG2;
constexpr DoorLeaves SHUTTER_LEAVES = {{128, 143}, {143, 160}};

}  // namespace

CDoor* CDoorB::Create(int nId, float x, float y, int nDir, int nFlags)
{
	const uint32_t nStart = (uint32_t)nFlags & (DOORB_START_OPEN | DOORB_START_SHUTTING);
	CDoor* p = Make(nId, x, y, nDir, nStart ? &CDoorB::Opened : &CDoorB::Closed, SHUTTER_LEAVES);
	if (!p) return nullptr;
	p->nFlags = (uint32_t)nFlags;
	// The line's flags decide the start, and the saved bit is overwritten, not read.
	p->SetDoorFlag(nStart ? 1 : 0);
	if (nStart) p->SetOffsets(-LEAF_OPEN, LEAF_OPEN);
	if (nStart & DOORB_START_OPEN) CHitArea::DisableTag(&p->cHitArea);
	// The door sends itself the shut message, so the first step of Opened starts the shutting with
	// its usual sound and flag.
	if (nStart & DOORB_START_SHUTTING) p->Tag()->nFlags |= TAGFLAG_MSG2;
	p->UpdateLeaves();
	return p;
}

void CDoorB::Closed(TCB* pTcb)
{
	CDoor* p = Door(pTcb);
	CHitTag* pTag = p->Tag();
	// A touch takes up the whole step; a message that came with it stays set for the next frame.
	if (pTag->nFlags & TAGFLAG_TOUCHED) {
		pTag->nFlags &= ~TAGFLAG_TOUCHED;
	} else if (pTag->nFlags & TAGFLAG_MSG1) {
		// Clears just the opening message. If both are set, the second survives the slide and
		// Opened then shuts the door.
		pTag->nFlags &= ~TAGFLAG_MSG1;
		gDSound.Play(SE_GRIND);
		p->SetDoorFlag(1);
		ChangeObjectState(pTcb, &CDoorB::Open, pTag, MESSAGES);
	} else {
		pTag->nFlags &= ~TAGFLAG_MSG2;  // shut already
	}
}

void CDoorB::Open(TCB* pTcb)
{
	CDoor* p = Door(pTcb);
	if (!p->Slide(1)) return;
	CHitArea::DisableTag(&p->cHitArea);
	ChangeObjectState(pTcb, &CDoorB::Opened, p->Tag(), MESSAGES);
}

void CDoorB::Opened(TCB* pTcb)
{
	CDoor* p = Door(pTcb);
	CHitTag* pTag = p->Tag();
	if (!(pTag->nFlags & TAGFLAG_MSG2)) {
		pTag->nFlags &= ~TAGFLAG_MSG1;  // open already
		return;
	}
	pTag->nFlags &= ~TAGFLAG_MSG2;
	gDSound.Play(SE_GRIND);
	p->SetDoorFlag(0);
	ChangeObjectState(pTcb, &CDoorB::Close, pTag, MESSAGES);
}

void CDoorB::Close(TCB* pTcb)
{
	CDoor* p = Door(pTcb);
	if (!p->Slide(-1)) return;
	// Comes after the leaves have met, so a door that had been fully open blocks again only then.
	CHitArea::EnableTag(&p->cHitArea);
	ChangeObjectState(pTcb, &CDoorB::Closed, p->Tag(), MESSAGES);
}
