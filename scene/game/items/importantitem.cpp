/*
 * Places, reveals or sells items that are owned once, as bits of the save record. The sign of
 * nMode picks the first step: Wait for a placed item, the inherited Shop for a sold one, and
 * Appear, Spiral and Sparkle in turn for one that is revealed. Each way of taking an item goes
 * through Get, which refuses an owned type and otherwise sets the bit and applies the extra
 * effects. A taken item ends through Release, while a sold one keeps its task and only casts the
 * item-get spell.
 */
#include "scene/game/items/importantitem.h"

#include <array>
#include <cmath>

#include "scene/game/effects/effect.h"
#include "scene/game/items/pickup.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/gosassert.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/spellcasting/spellcastingsystem.h"

namespace {

constexpr int IMPORTANT_LAYER = 7;
constexpr int32_t IMPORTANT_TYPE_MAX = 32;  // the bits of the owned items
constexpr int16_t IMPORTANT_RAISE = 8;      // the sprite stands this much above the given point
constexpr int16_t ICON_SZ = 16;
constexpr int32_t APPEAR_FRAMES = 60;
constexpr float SPIRAL_SHRINK = 1.25f;
constexpr float SPIRAL_TURN = 0.2f;
constexpr int32_t SPARKLE_PACE = 16;
constexpr int SPARKLE_SPREAD = 16;
constexpr float SPARKLE_CENTRE = 8;
constexpr int32_t HEART_LIFE = 2;

// The pictures of bank 0, by type; a type without one has an empty cell.
constexpr std::array<FrameCell, IMPORTANT_TYPE_MAX> MakeIcons()
{
	// Cells start zeroed, and a width of 0 is what Create reads as a type without a picture.
	std::array<FrameCell, IMPORTANT_TYPE_MAX> icons = {};
	const auto icon = [](int u, int v) { return FrameCell{0, (uint16_t)u, (uint16_t)v, ICON_SZ, ICON_SZ}; };
	for (int t = 0; t <= 5; ++t) icons[t] = icon(ICON_SZ * t, 208);       // the sub-items
	icons[6] = icon(0, 176);                                            // the dash
	icons[7] = icon(16, 176);                                           // the potion
	// Type 10, for instance, gets u = 16 * (10 - 8) = 32 in the row at v 192.
	for (int t = 8; t <= 13; ++t) icons[t] = icon(ICON_SZ * (t - 8), 192);
	for (int t = IMPORTANT_HEART_FIRST; t <= IMPORTANT_HEART_LAST; ++t) icons[t] = icon(32, 176);
	icons[ITEMBIT_SWORD2] = icon(16, 160);
	icons[ITEMBIT_SWORD3] = icon(32, 160);
	for (int t = 28; t <= 31; ++t) icons[t] = icon(ICON_SZ * (t - 28), 80);  // the crystals
	return icons;
}
constexpr std::array<FrameCell, IMPORTANT_TYPE_MAX> ICONS = MakeIcons();
// GetSprite returns a reference, so its answer for a type out of range needs storage that outlives
// the call.
constexpr FrameCell NO_ICON = {};

static_assert(sizeof(CImportantItem) < PICKUP_WORK_SIZE, "an important item fits a task's work area");

CImportantItem* Record(TCB* pTcb)
{
	return static_cast<CImportantItem*>(pTcb->pWork);
}

TaskFunc FirstState(int nMode)
{
	if (nMode > 0) return &CImportantItem::Shop;
	if (nMode == 0) return &CImportantItem::Wait;
	return &CImportantItem::Appear;
}

void Cast(uint32_t nSpell, void* pParam)
{
	GetAreaSpellSystem()->Cast(nullptr, nSpell, pParam);
}

}  // namespace

void CImportantItem::Create(int nType, float x, float y, int nMode, int nOption)
{
	if (!GOS_VERIFY(nType >= 0 && nType < IMPORTANT_TYPE_MAX && GetSprite(nType).w != 0)) return;
	if (!GOS_VERIFY(sizeof(CImportantItem)<GOS.GetContext()->GetTcbWorkSize())) return;
	const FrameCell& cIcon = GetSprite(nType);
	const float fTop = y - IMPORTANT_RAISE;
	// An appearing item stays hidden until Spiral has finished; only its sparkles are seen before
	// that.
	const uint32_t nSpriteFlags = nMode < 0 ? SPR_HIDE : 0;
	CImportantItem* p = CreatePickup<CImportantItem>(FirstState(nMode), cIcon, (int16_t)x, (int16_t)fTop,
		nSpriteFlags, IMPORTANT_LAYER);
	if (!p) return;
	p->nType = nType;
	p->fX = x;
	p->fY = fTop;
	p->nCount = 0;
	p->nPrice = nMode;
	p->nFlags = nOption;
	p->fRadius = IMPORTANT_SPIRAL_RADIUS;
	p->fAngle = 0;
	// The area starts at the given point, not at the raised sprite: for y 100 the sprite is at 92
	// and the area at 100.
	CHitArea::Init(&p->cHitArea, x, y, cIcon.w, cIcon.h, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_ITEM);
	if (nMode > 0) ShowPrice(x, y, nMode);
}

const FrameCell& CImportantItem::GetSprite(int nType)
{
	if (nType < 0 || nType >= IMPORTANT_TYPE_MAX) return NO_ICON;
	return ICONS[nType];
}

bool CImportantItem::IsTouched() const
{
	// With no attack kinds the second half of the test cannot succeed, so only the hero's body
	// counts.
	return IsPickupTouched(cHitArea, 0);
}

bool CImportantItem::Get() const
{
	GAMEDATA& gd = gGAMEDATA;
	// A refusal leaves everything as it was: a placed item keeps waiting, and a shop item is not
	// charged for.
	if (gd.HasItem(nType)) return false;
	// The shift is unsigned because type 31 uses the top bit, which a signed shift could not reach
	// cleanly.
	gd.Item = (int32_t)((uint32_t)gd.Item | 1u << nType);
	if (nType == ITEMBIT_SWORD2 || nType == ITEMBIT_SWORD3) Cast(GAME_EVENT_ITEM, nullptr);
	if (nType >= IMPORTANT_HEART_FIRST && nType <= IMPORTANT_HEART_LAST) {
		// The maximum rises first so that the refill includes the new part: life 3 of 6 becomes 8
		// of 8.
		gd.LifeMax += HEART_LIFE;
		gd.Life = gd.LifeMax;
		Cast(GAME_EVENT_LIFE, nullptr);
	}
	return true;
}

bool CImportantItem::Take() const
{
	return IsTouched() && Get();
}

void CImportantItem::Release()
{
	CHitArea::Unregister(&cHitArea);
	FreePickupSprite(pSprite);
	pSprite = nullptr;
	// Cast last, once area and sprite are gone. The record is still valid because EndPickup kills
	// the task only afterwards.
	CastItemGet();
}

void CImportantItem::CastItemGet() const
{
	// The message lives on this stack frame, so a receiver has to copy what it wants to keep after
	// the cast.
	ItemGetMsg cMsg = {nType, nFlags};
	Cast(GAME_EVENT_ITEM_GET, &cMsg);
}

void CImportantItem::Wait(TCB* pTcb)
{
	CImportantItem* p = Record(pTcb);
	if (p->Take()) EndPickup(p, pTcb);
}

void CImportantItem::Appear(TCB* pTcb)
{
	CImportantItem* p = Record(pTcb);
	if (++p->nCount < APPEAR_FRAMES) return;
	gDSound.Play(SE_SPARKLE);
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &Spiral);
}

void CImportantItem::Spiral(TCB* pTcb)
{
	CImportantItem* p = Record(pTcb);
	p->fRadius -= SPIRAL_SHRINK;
	p->fAngle += SPIRAL_TURN;
	// The radius falls from 100 by 1.25 a step, so step 80 reaches exactly 0 and puts the sprite
	// on (fX, fY). Step 81 goes negative and ends the spiral, with no need to set the position
	// again.
	if (p->fRadius < 0) {
		SetSpriteHidden(p->pSprite, false);
		p->nCount = 0;
		pTcb->pPool->ChangeTask(pTcb, &Sparkle);
		return;
	}
	CMapSpritePrm& prm = p->pSprite->cPrm;
	prm.x = (int16_t)(p->fX + std::cos(p->fAngle) * p->fRadius);
	prm.y = (int16_t)(p->fY + std::sin(p->fAngle) * p->fRadius);
	p->cHitArea.x = prm.x;
	p->cHitArea.y = prm.y;
	// The hidden sprite only carries the position; the effect made at each step is what draws the
	// spiral.
	CBrightness::Create(prm.x, prm.y);
}

void CImportantItem::Sparkle(TCB* pTcb)
{
	CImportantItem* p = Record(pTcb);
	// This is the first step of a revealed item that tests for a touch, so it cannot be taken
	// during the delay or the spiral.
	if (p->Take()) {
		EndPickup(p, pTcb);
		return;
	}
	if (++p->nCount % SPARKLE_PACE != 0) return;
	const int r1 = GetRandom() % SPARKLE_SPREAD;
	const int r2 = GetRandom() % SPARKLE_SPREAD;
	CBrightness::Create((int16_t)(p->cHitArea.x + SPARKLE_CENTRE - r1), (int16_t)(p->cHitArea.y + SPARKLE_CENTRE - r2));
}
