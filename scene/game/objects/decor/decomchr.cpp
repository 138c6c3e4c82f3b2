/*
 * Puts a picture with a tagged hit area on a map cell and runs it as a task of two steps. Create
 * builds the sprite, area and tag and picks the hint colour. Wait then reads the tag's flags and
 * the area's hits each frame, until a message or a fitting attack leads through StartVanish to
 * Vanish, which blinks the sprite and ends in Release. Release deletes the record, so its caller
 * must return at once.
 */
#include "scene/game/objects/decor/decomchr.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/game/hero/player.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/sprite.h"

namespace {

// The line makes it in P_EFFECT, in the room its pool keeps for its objects.
static_assert(PoolBlockBytes(sizeof(CDecoMchr)) + PoolBlockBytes(sizeof(CHitTag)) <= P_EFFECT_SIZE.nRoomBytes,
	"a decoration and its tag fit P_EFFECT's room");

constexpr int DECO_LAYER = 10;
constexpr float AREA_DY = -6;  // from the first step on
constexpr int16_t VANISH_FRAMES = 150;
constexpr int16_t BLINK_PACE = 4;
constexpr float PULSE_STEP = 0.1f;
constexpr float PULSE_PEAK = 160;
constexpr uint32_t TINT_FULL = 0xFF000000;
// The options that let the pulse run in Wait; a decoration with none of them keeps its plain
// picture.
constexpr int32_t HINTED = DECOMCHR_BY_BLAST | DECOMCHR_BY_FIRE | DECOMCHR_BY_ARROW | DECOMCHR_BY_SWORD |
	DECOMCHR_BY_MESSAGE;

// What destroys it: its option and the attack kind that must have touched it.
struct BreakRule {
	int32_t nOption;
	uint32_t nKind;
};
constexpr BreakRule BREAK_RULES[] = {
	{DECOMCHR_BY_ARROW, HITKIND_ARROW},
	{DECOMCHR_BY_SWORD, HITKIND_SWORD},
	{DECOMCHR_BY_BLAST, HITKIND_EXPLOSION},
	{DECOMCHR_BY_FIRE, HITKIND_FIRE},
};

// The hint colour of each option, added up.
struct HintColour {
	int32_t nOption;
	uint8_t r, g, b;
};
constexpr HintColour HINT_COLOURS[] = {
	{DECOMCHR_BY_BLAST, 0, 0, 255},
	{DECOMCHR_BY_FIRE, 255, 0, 0},
	{DECOMCHR_BY_ARROW, 0, 255, 0},
	{DECOMCHR_BY_SWORD, 0, 0, 255},
	{DECOMCHR_BY_MESSAGE, 255, 255, 0},
};

CDecoMchr* Record(TCB* pTcb)
{
	return static_cast<CDecoMchr*>(pTcb->pUser);
}

uint32_t RgbOf(const CDecoMchr* p)
{
	return (uint32_t)p->bRed << 16 | (uint32_t)p->bGreen << 8 | p->bBlue;
}

bool HasHintLens()
{
	return gGAMEDATA.HasItem(ITEMBIT_HINT_LENS);
}

// Nonzero parts overwrite, so several options mix: fire (255, 0, 0) with arrow (0, 255, 0) gives
// yellow, the same as the message option alone.
void SetHintColour(CDecoMchr* p)
{
	if (!HasHintLens()) return;
	for (const HintColour& c : HINT_COLOURS) {
		if (!(p->nFlags & c.nOption)) continue;
		if (c.r) p->bRed = c.r;
		if (c.g) p->bGreen = c.g;
		if (c.b) p->bBlue = c.b;
		p->pSprite->cPrm.flags |= SPR_COLOR;
	}
	p->pSprite->cPrm.color = TINT_FULL | RgbOf(p);
}

}  // namespace

void CDecoMchr::Create(const char* pName, int nCellX, int nCellY, int GrpVec, int nBank, int u, int v, int w, int h,
	int nOption)
{
	TCB* pTcb = CreateRecordTask<CDecoMchr>(&Wait, SOLIDOBJ_TASK_LEVEL);
	if (!pTcb) return;
	CDecoMchr* pObj = Record(pTcb);
	// Any value outside 0..3 becomes -1, which the tag's byte nMsg then holds as 255.
	pObj->nDir = GrpVec >= 0 && GrpVec < 4 ? GrpVec : -1;
	pObj->nCellX = nCellX;
	pObj->nCellY = nCellY;
	pObj->fX = (float)(nCellX * MAP_CHIP_SZ);
	pObj->fY = (float)(nCellY * MAP_CHIP_SZ);
	pObj->nFlags = nOption;
	const FrameCell cCell = {(uint16_t)nBank, (uint16_t)u, (uint16_t)v, (uint16_t)w, (uint16_t)h};
	pObj->pSprite = CreateFrameSprite<CMapSprite>(
		cCell, (int16_t)pObj->fX, (int16_t)pObj->fY, nOption & DECOMCHR_PAL8 ? SPR_PAL8 : 0, DECO_LAYER);
	CHitArea& a = pObj->cHitArea;
	CHitArea::Init(&a, pObj->fX, pObj->fY, (float)(w - 1), (float)(h - 1), 0);
	CHitArea::Register(&a, HITGROUP_TAGGED);
	CHitTag* pTag = CHitArea::AttachTag(&a, nOption & DECOMCHR_EXAMINE ? TAGID_PERSON : TAGID_SOLID, pName);
	// The area is registered by now, so Release can undo the whole set, whichever part failed.
	if (!pObj->pSprite || !pTag) {
		pObj->Release(pTcb);
		return;
	}
	pTag->nMsg = (uint8_t)pObj->nDir;
	if (!(nOption & DECOMCHR_SOLID)) CHitArea::DisableTag(&a);
	SetHintColour(pObj);
}

bool CDecoMchr::IsStruckToBreak() const
{
	// Needs a contact that is new this frame; the kinds received are looked at after that, so an
	// attack still resting on the area does not count again.
	if (!(cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK))) return false;
	// The option and the kind must match in the same rule: a decoration with just DECOMCHR_BY_FIRE
	// ignores an arrow.
	for (const BreakRule& r : BREAK_RULES)
		if ((nFlags & r.nOption) && (cHitArea.nKindRecv & r.nKind)) return true;
	return false;
}

void CDecoMchr::RunLabel()
{
	StartNamedEvent("*%s", Tag()->szName);
}

void CDecoMchr::StartVanish(TCB* pTcb)
{
	// Leaving the tagged group and restarting the count come before the change of step, since
	// Vanish counts from zero.
	CHitArea::ChangeGroup(&cHitArea, HITGROUP_NEUTRAL);
	nCount = 0;
	ChangeObjectState(pTcb, &Vanish, Tag());
}

void CDecoMchr::Wait(TCB* pTcb)
{
	CDecoMchr* p = Record(pTcb);
	CHitTag* pTag = p->Tag();
	// Tested before the second message and the attacks, so when both messages arrive together the
	// decoration goes without running its label.
	if (pTag->nFlags & TAGFLAG_MSG1) {
		p->StartVanish(pTcb);
		return;
	}
	if (((p->nFlags & DECOMCHR_BY_MESSAGE) && (pTag->nFlags & TAGFLAG_MSG2)) || p->IsStruckToBreak()) {
		p->RunLabel();
		p->StartVanish(pTcb);
		return;
	}
	if (pTag->nFlags & TAGFLAG_TOUCHED) {
		pTag->nFlags = 0;  // which also makes a decoration a message touched solid
		if (p->nFlags & DECOMCHR_EXAMINE) {
			p->RunLabel();
			return;
		}
	}
	// Writes the facing again each frame that gets this far, in case the byte was changed since.
	pTag->nMsg = (uint8_t)p->nDir;
	if (HasHintLens() && (p->nFlags & HINTED)) {
		p->fPhase += PULSE_STEP;
		// The sine's -1..1 becomes 0..160: phase 0 gives 80, the top 160. That fits the colour's
		// high byte, and at 0.1 a frame a pulse lasts about 63 frames.
		const uint32_t nAmount = (uint32_t)(int32_t)((std::sin(p->fPhase) + 1) * 0.5f * PULSE_PEAK);
		p->pSprite->cPrm.color = nAmount << 24 | RgbOf(p);
	}
	p->cHitArea.x = p->fX;
	p->cHitArea.y = p->fY + AREA_DY;
	p->pSprite->cPrm.x = (int16_t)p->fX;
	p->pSprite->cPrm.y = (int16_t)p->fY;
}

void CDecoMchr::Vanish(TCB* pTcb)
{
	CDecoMchr* p = Record(pTcb);
	++p->nCount;
	// The count is raised first, so blinking lasts 150 steps and the 151st releases;
	// DECOMCHR_AT_ONCE releases on the first.
	if (p->nCount > VANISH_FRAMES || (p->nFlags & DECOMCHR_AT_ONCE)) {
		p->Release(pTcb);
		return;
	}
	if (p->nCount % BLINK_PACE == 0) ToggleSpriteHidden(p->pSprite);
}

void CDecoMchr::Release(TCB* pTcb)
{
	// The area lies inside the record, so it is unregistered and its tag freed before the delete.
	// After that only pTcb may be used.
	CHitArea::Unregister(&cHitArea);
	CHitArea::FreeTag(&cHitArea);
	ReleaseMapSprite(pSprite);
	delete this;
	pTcb->pPool->KillTask(pTcb);
}
