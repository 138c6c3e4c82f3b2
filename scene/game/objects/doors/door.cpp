/*
 * Runs a door of two sliding leaves as a task. Make builds the shut door for both door kinds, and
 * Create picks the first step of a key door from its saved flag. Wait uses up touches and, given a
 * key and the right approach, passes to Open, which calls Slide each frame until the leaves arrive
 * and then rests in Opened. The two offsets decide where the leaves are drawn: SetOffsets just
 * stores them, so UpdateLeaves must follow before a change shows.
 */
#include "scene/game/objects/doors/door.h"

#include <cstdio>

#include "scene/framecell.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/gosassert.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/mat33.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int DOOR_LAYER = 12;
constexpr float DOOR_AREA_H = 20;
constexpr float DOOR_HALF = 16;        // the centre from the top-left
constexpr float LEAF_SCALE = 16;
constexpr float LEAF_CENTRE = 8;       // a shut leaf's centre from the door's
constexpr float LEAF_OPEN = 8;         // how far a leaf slides
constexpr float LEAF_STEP = 0.4f;      // a frame
constexpr int32_t LOCKED_REST = 30;    // frames between two locked sounds
constexpr float PI = 3.1415927f;

constexpr uint8_t LEAF_BANK = 2;
constexpr uint16_t LEAF_TOP_V = 48;
constexpr uint16_t LEAF_BOTTOM_V = 79;
// Scaled by 16 these make a leaf 16 wide and 32 high around its own centre.
constexpr CVec2 LEAF_CORNERS[4] = {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}};
constexpr DoorLeaves KEY_DOOR_LEAVES = {{160, 175}, {175, 192}};

constexpr uint32_t WAIT_READS = TAGFLAG_TOUCHED;

static_assert(PoolBlockBytes(sizeof(CDoor)) <= P_EFFECT_SIZE.nRoomBytes, "a door fits P_EFFECT's room");

CMapQuad* MakeLeaf(const uint16_t (&aU)[2])
{
	const uint16_t aCornerU[4] = {aU[0], aU[1], aU[1], aU[0]};
	const uint16_t aCornerV[4] = {LEAF_TOP_V, LEAF_TOP_V, LEAF_BOTTOM_V, LEAF_BOTTOM_V};
	return CreatePictureQuadAtDepth(LEAF_BANK, aCornerU, aCornerV, 0, DOOR_LAYER, FLAT_QUAD_DEPTH);
}

// A leaf slid by fOffset along the door, turned with it and put at its centre.
void PlaceLeaf(CMapQuad* pLeaf, float fOffset, float fAngle, float cx, float cy)
{
	// The order matters: the slide comes before the turn, so a leaf moves along the door's own
	// width whichever way it faces. The shut left leaf, offset -8, spans -16..0 from the door's
	// centre; open, at -16, it spans -24..-8.
	PlaceQuadCornersBy(&pLeaf->cPrm, LEAF_CORNERS,
		Mul33(Mul33(Mul33(MakeScale33(LEAF_SCALE), MakeTranslate33(fOffset, 0)), MakeRotate33(fAngle)),
			MakeTranslate33(cx, cy)));
}

}  // namespace

CDoor* CDoor::Door(TCB* pTcb)
{
	return static_cast<CDoor*>(pTcb->pUser);
}

CDoor* CDoor::Make(int nId, float x, float y, int nDir, void (*pFirst)(TCB*), const DoorLeaves& cLeaves)
{
	// The number indexes FlagDoor later, so it is checked before anything is made.
	if (!GOS_VERIFY(nId<gGAMEDATA.FlagDoor.bits_num) || !GOS_VERIFY(nId>=0)) return nullptr;
	TCB* pTcb = CreateRecordTask<CDoor>(pFirst, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return nullptr;
	CDoor* p = Door(pTcb);
	p->nId = nId;
	// An unknown direction becomes DIR_NONE, which IsFront refuses and GetAngle draws unturned.
	p->nDir = (nDir >= DIRVEC_D && nDir <= DIRVEC_R) ? nDir : DIR_NONE;
	p->fX = x;
	p->fY = y;
	p->pLeftLeaf = MakeLeaf(cLeaves.aLeftU);
	p->pRightLeaf = MakeLeaf(cLeaves.aRightU);
	char name[HITTAG_NAME_SZ];
	std::snprintf(name, sizeof(name), "DOOR%03d", nId);
	CHitArea::Init(&p->cHitArea, x, y, DOOR_SIZE, DOOR_AREA_H, HITKIND_HARD);
	// The area is registered after this test, so a failure has just the leaves, the tag, the
	// record and the task to give back.
	if (!p->pLeftLeaf || !p->pRightLeaf || !CHitArea::AttachTag(&p->cHitArea, TAGID_SOLID, name)) {
		ReleaseMapQuad(p->pLeftLeaf);
		ReleaseMapQuad(p->pRightLeaf);
		CHitArea::FreeTag(&p->cHitArea);
		delete p;
		pTcb->pPool->KillTask(pTcb);
		return nullptr;
	}
	CHitArea::Register(&p->cHitArea, HITGROUP_TAGGED);
	return p;
}

CDoor* CDoor::Create(int nId, float x, float y, int nDir)
{
	// The range is tested here too because the flag is read before Make has checked the number.
	const bool bOpen = nId >= 0 && nId < DOOR_ID_MAX && gGAMEDATA.FlagDoor[nId];
	CDoor* p = Make(nId, x, y, nDir, bOpen ? &CDoor::Opened : &CDoor::Wait, KEY_DOOR_LEAVES);
	if (!p) return nullptr;
	if (bOpen) {
		CHitArea::DisableTag(&p->cHitArea);
		p->SetOffsets(-LEAF_OPEN, LEAF_OPEN);
	}
	// Make leaves the corners unplaced, so this is needed for a shut door as well.
	p->UpdateLeaves();
	return p;
}

float CDoor::GetAngle(int32_t nDir)
{
	switch (nDir) {
	case DIRVEC_U: return PI;
	case DIRVEC_L: return PI / 2;
	case DIRVEC_R: return 4.712389f;
	default: return 0;
	}
}

bool CDoor::IsFront(int32_t nDoorDir, int32_t nApproach)
{
	// The hero must walk against the facing: a door facing down (0) answers to walking up (1).
	return nDoorDir >= DIRVEC_D && nDoorDir <= DIRVEC_R && nApproach == VecOpposite(nDoorDir);
}

void CDoor::UpdateLeaves()
{
	const float fAngle = GetAngle(nDir);
	PlaceLeaf(pLeftLeaf, fLeftOffset - LEAF_CENTRE, fAngle, fX + DOOR_HALF, fY + DOOR_HALF);
	PlaceLeaf(pRightLeaf, fRightOffset + LEAF_CENTRE, fAngle, fX + DOOR_HALF, fY + DOOR_HALF);
}

void CDoor::SetOffsets(float fLeft, float fRight)
{
	fLeftOffset = fLeft;
	fRightOffset = fRight;
}

bool CDoor::Slide(int nSign)
{
	fLeftOffset -= nSign * LEAF_STEP;
	fRightOffset += nSign * LEAF_STEP;
	// The right offset alone is tested, as the left one mirrors it. 8 pixels at 0.4 a frame take
	// about 20 frames; setting the exact end value removes the rounding error the steps have
	// gathered.
	const bool bArrived = nSign > 0 ? fRightOffset > LEAF_OPEN : fRightOffset < 0;
	if (bArrived) SetOffsets(nSign > 0 ? -LEAF_OPEN : 0, nSign > 0 ? LEAF_OPEN : 0);
	UpdateLeaves();
	return bArrived;
}

void CDoor::SetDoorFlag(int nValue)
{
	gGAMEDATA.FlagDoor[nId] = nValue;
}

void CDoor::Wait(TCB* pTcb)
{
	CDoor* p = Door(pTcb);
	// Counted down before the test below, so a hero who keeps pushing without a key hears the
	// sound every 30 frames, not each frame.
	if (p->nWait > 0) --p->nWait;
	CHitTag* pTag = p->Tag();
	if (!(pTag->nFlags & TAGFLAG_TOUCHED)) return;
	// Cleared before the approach is judged, so a touch from the wrong side is used up and not
	// seen again next frame.
	pTag->nFlags &= ~TAGFLAG_TOUCHED;
	if (!IsFront(p->nDir, pTag->nMsg)) return;
	if (gGAMEDATA.Key > 0) {
		// Set before the leaves move, so a door created again in mid-slide starts open.
		p->SetDoorFlag(1);
		// The key is paid by taking one from AddKey; the count tested above is not written here.
		--gAPPWORK.AddKey;
		p->nWait = 0;
		gDSound.Play(SE_GRIND);
		ChangeObjectState(pTcb, &CDoor::Open, p->Tag(), WAIT_READS);
	} else if (p->nWait == 0) {
		gDSound.Play(SE_BUZZ);
		p->nWait = LOCKED_REST;
	}
}

void CDoor::Open(TCB* pTcb)
{
	CDoor* p = Door(pTcb);
	if (!p->Slide(1)) return;
	// Waits for the arrival, so the tag stays enabled for the whole slide.
	CHitArea::DisableTag(&p->cHitArea);
	ChangeObjectState(pTcb, &CDoor::Opened, p->Tag(), 0);
}

void CDoor::Opened(TCB*) {}
