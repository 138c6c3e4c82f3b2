/*
 * Turns the selected sub-item into a run of hero states and pays for it from the game data.
 * UseSubItem acts on the answer of CheckSubItem and enters a state; the item, bow and potion
 * states count frames in nCount and hand back to Walk. ItemGet and ItemGetEnd run the pose for a
 * found item in the same way. The states share nCount, so it must be zero when a counting state
 * begins. Potion and item pose pause the monsters' process, and each pause has to be resumed with
 * its own flag.
 */
#include <cstdio>

#include "scene/framecell.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/game/effects/bom.h"
#include "scene/game/effects/effect.h"
#include "scene/game/hero/player.h"
#include "scene/game/hero/playerbeam.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/map/direction.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/gameevent.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "system/sprite/sprite.h"

namespace {

// What CheckSubItem tells Walk.
constexpr int SUBITEM_ACT_NONE = 0;
constexpr int SUBITEM_ACT_MAGIC = 1;  // launched: walking goes on
constexpr int SUBITEM_ACT_BOW = 2;
constexpr int SUBITEM_ACT_POTION = 3;
constexpr int SUBITEM_ACT_POSE = 4;
constexpr int SUBITEM_ACT_DASH = 6;

constexpr int32_t USE_ITEM_TIME = 12;
constexpr int32_t USE_CANDLE_TIME = 20;
constexpr int HELD_LAYER_BEHIND = 9;  // facing up or left
constexpr int HELD_LAYER_FRONT = 4;
constexpr int32_t RELOAD_REDRAW = 11;  // from this frame of the reload B draws again
constexpr int32_t RELOAD_END = 16;
constexpr int32_t POTION_PACE = 8;     // frames a life point
constexpr int32_t ITEM_GET_END = 150;
constexpr int ITEM_GET_LAYER = 5;
// The pose is 24 pixels wide: drawn from 12 left of the feet, it stands
// where the hero stood, the item held up over its middle.
constexpr int16_t ITEM_GET_BODY_DX = -12, WALK_BODY_DX = -8;
constexpr int16_t ITEM_GET_OX = -8, ITEM_GET_OY = -32;
constexpr int ITEM_LABEL_SZ = 16;
constexpr FrameCell ITEM_GET_POSE = {0, 160, 128, 24, 24};
constexpr const char* MONS_PROCESS = "P_MONS";

// By facing (down, up, left, right), from the pixel position.
struct FacingOffsets {
	int16_t dx[4];
	int16_t dy[4];
};
// Indexed by facing, so the order of the DIRVEC values must match. A hero at x 100, y 50 facing
// left launches magic at x 76, y 46.
constexpr FacingOffsets MAGIC_LAUNCH = {{-4, -4, -24, 10}, {-4, -24, -4, -4}};
constexpr FacingOffsets FIRE_LAUNCH = {{-8, -8, -28, 12}, {4, -32, -20, -20}};
constexpr FacingOffsets BOMB_LAUNCH = {{-8, -8, -24, 8}, {0, -32, -16, -16}};
constexpr FacingOffsets BOOMERANG_LAUNCH = {{-8, -8, -24, 8}, {0, -24, -8, -8}};
constexpr FacingOffsets ARROW_LAUNCH = {{-4, -4, -24, 8}, {0, -24, -2, -2}};

// The sub-items held up during the pose: their picture and its top-left.
struct HeldPose {
	int32_t nSubItem;
	FrameCell cFrame;
	FacingOffsets cAt;
};
// A sub-item for which CheckSubItem answers SUBITEM_ACT_POSE needs a row here. Without one
// SetUseItemPose returns early, and the sprite already unhidden by UseSubItem keeps its last
// picture and place.
constexpr HeldPose HELD_POSES[] = {
	{SUBITEM_BOOMERANG, {0, 16, 208, 16, 16}, {{-12, -8, -18, 4}, {-12, -30, -18, -18}}},
	{SUBITEM_CANDLE, {0, 32, 208, 16, 16}, {{-8, -6, -24, 6}, {-4, -34, -18, -18}}},
	{SUBITEM_BOMB, {0, 48, 208, 16, 16}, {{-8, -8, -24, 8}, {0, -32, -16, -16}}},
};

// The bow: its middle from the pixel position and its angle by facing; the
// pictures with and without the arrow in texture bank 2.
constexpr uint8_t BOW_BANK = 2;
constexpr uint16_t BOW_U_LOADED = 112, BOW_U_EMPTY = 176, BOW_V = 208, BOW_SIDE = 15;
constexpr float PI = 3.14159265f;
constexpr FacingOffsets BOW_MIDDLE = {{0, 0, -8, 8}, {0, -24, -8, -8}};
// The picture points right at angle 0, and the other facings turn it by quarter circles.
constexpr float BOW_ANGLE[4] = {PI / 2, 3 * PI / 2, PI, 0};
constexpr float BOW_HALF = 8;
constexpr float BOW_TILT = 4;  // the front edge raised to lob
constexpr int BOW_LAYER_BEHIND = 8;
constexpr int BOW_LAYER_FRONT = 5;

// Both tests are needed: DrinkPotion clears the item's bit but leaves SelItem on it, so a
// selection alone does not prove the item is still owned.
bool HasSelected(int32_t nSubItem)
{
	return gGAMEDATA.SelItem == nSubItem && gGAMEDATA.HasItem(nSubItem);
}

int16_t At(int32_t p, const int16_t (&aD)[4], int nFacing)
{
	return (int16_t)(p + aD[nFacing]);
}

bool IsBehind(int nFacing)
{
	return nFacing == DIRVEC_U || nFacing == DIRVEC_L;
}

// The held pad's 8-way direction, else the facing's.
int AimOrFacing(int nFacing)
{
	const int nPad = PadToDir8();
	return nPad != DIR_NONE ? nPad : VecToDir8(nFacing);
}

const HeldPose* SelectedPose()
{
	for (const HeldPose& cPose : HELD_POSES)
		if (cPose.nSubItem == gGAMEDATA.SelItem) return &cPose;
	return nullptr;
}

void CastSpell(int nSpell)
{
	GetAreaSpellSystem()->Cast(nullptr, nSpell, nullptr);
}

// Refused at full life, which keeps the potion. Otherwise it is used up here, before the first
// point is healed, and an interrupted Potion state does not return it.
int DrinkPotion()
{
	if (gGAMEDATA.Life >= gGAMEDATA.LifeMax) return SUBITEM_ACT_NONE;
	gGAMEDATA.Item &= ~(1 << SUBITEM_POTION);
	CastSpell(GAME_EVENT_ITEM);
	return SUBITEM_ACT_POTION;
}

}  // namespace

// More than a question: the staff fires, the bow takes its arrow and the potion is used up during
// this call, so call it once for a use. Candle, bomb and boomerang are merely checked here and
// take effect in LaunchSubItem when the pose ends.
int CPlayer::CheckSubItem(int32_t x, int32_t y, int nFacing)
{
	const int32_t nSel = gGAMEDATA.SelItem;
	if (!gGAMEDATA.HasItem(nSel)) return SUBITEM_ACT_NONE;
	switch (nSel) {
	case SUBITEM_CANDLE:
		return SUBITEM_ACT_POSE;
	case SUBITEM_BOMB:
		return gGAMEDATA.Bom > 0 ? SUBITEM_ACT_POSE : SUBITEM_ACT_NONE;
	case SUBITEM_BOOMERANG:
		return CBoomerang::CanThrow() ? SUBITEM_ACT_POSE : SUBITEM_ACT_NONE;
	case SUBITEM_STAFF:
		playerbeam::CMagic::Create(At(x, MAGIC_LAUNCH.dx, nFacing), At(y, MAGIC_LAUNCH.dy, nFacing), nFacing);
		return SUBITEM_ACT_MAGIC;
	case SUBITEM_BOW:
		return TakeArrow() ? SUBITEM_ACT_BOW : SUBITEM_ACT_NONE;
	case SUBITEM_POTION:
		return DrinkPotion();
	case SUBITEM_DASH:
		return SUBITEM_ACT_DASH;
	default:
		return SUBITEM_ACT_NONE;
	}
}

// The arrow is paid for when the bow is drawn, not when it is shot, so a shot that fails has to go
// through GiveBackArrow.
bool CPlayer::TakeArrow()
{
	if (gGAMEDATA.Arrow <= 0) return false;
	--gGAMEDATA.Arrow;
	CastSpell(GAME_EVENT_ITEM_COUNT);
	return true;
}

void CPlayer::GiveBackArrow()
{
	++gGAMEDATA.Arrow;
	CastSpell(GAME_EVENT_ITEM_COUNT);
}

// True means another state has been entered. False covers both nothing to use and a staff shot
// that has already gone off, since neither interrupts walking.
bool CPlayer::UseSubItem(TCB* pTcb)
{
	switch (CheckSubItem(PixelX(), PixelY(), nDir)) {
	case SUBITEM_ACT_POSE:
		SetSpriteHidden(pHeldItem, false);
		// The layer is chosen once for the whole pose; SetUseItemPose later renews the picture and
		// position, not the layer.
		RelinkSprite(pHeldItem, IsBehind(nDir) ? HELD_LAYER_BEHIND : HELD_LAYER_FRONT);
		SetUseItemPose();
		SetState(PLAYER_ITEM_POSE);
		nCount = 0;
		ChangeState(pTcb, &UseItem);
		return true;
	case SUBITEM_ACT_BOW:
		SetState(PLAYER_HANDS_BUSY);
		CreateBow();
		nCount = 0;
		ChangeState(pTcb, &Bow);
		return true;
	case SUBITEM_ACT_POTION:
		ChangeState(pTcb, &PotionStart);
		return true;
	case SUBITEM_ACT_DASH:
		// The dash starts along the facing, even if the pad is held diagonally.
		nDir8 = VecToDir8(nDir);
		nCount = 0;
		ChangeState(pTcb, &DashStart);
		return true;
	default:
		return false;
	}
}

int32_t CPlayer::GetUseItemTime() const
{
	return HasSelected(SUBITEM_CANDLE) ? USE_CANDLE_TIME : USE_ITEM_TIME;
}

void CPlayer::SetUseItemPose()
{
	const HeldPose* pPose = SelectedPose();
	if (!pPose) return;
	ShowFrame(&pHeldItem->cPrm, pPose->cFrame);
	pHeldItem->cPrm.x = At(PixelX(), pPose->cAt.dx, nDir);
	pHeldItem->cPrm.y = At(PixelY(), pPose->cAt.dy, nDir);
}

void CPlayer::EndUseItemPose()
{
	SetSpriteHidden(pHeldItem, true);
	ClearState(PLAYER_ITEM_POSE);
}

// Reads the selection and the pad again at the end of the pose, so what is held at that moment
// decides the launch, and the bomb count is tested a second time.
void CPlayer::LaunchSubItem(int32_t x, int32_t y, int nFacing)
{
	const int nPad = PadToDir8();
	if (HasSelected(SUBITEM_CANDLE)) {
		CFireObj::Create(At(x, FIRE_LAUNCH.dx, nFacing), At(y, FIRE_LAUNCH.dy, nFacing), nFacing,
			nPad == DIR_NONE ? FIREOBJ_HERO : FIREOBJ_HERO | FIREOBJ_TRAVEL);
	} else if (HasSelected(SUBITEM_BOMB) && gGAMEDATA.Bom > 0) {
		// The bomb is taken off the count after Create has succeeded; a failed one costs nothing.
		// The pad direction is passed as it is, DIR_NONE included, while the boomerang falls back
		// to the facing.
		if (!CBom::Create(At(x, BOMB_LAUNCH.dx, nFacing), At(y, BOMB_LAUNCH.dy, nFacing), nPad, BOM_HERO)) return;
		--gGAMEDATA.Bom;
		CastSpell(GAME_EVENT_ITEM_COUNT);
	} else if (HasSelected(SUBITEM_BOOMERANG)) {
		CBoomerang::Create(At(x, BOOMERANG_LAUNCH.dx, nFacing), At(y, BOOMERANG_LAUNCH.dy, nFacing),
			AimOrFacing(nFacing));
	}
}

void CPlayer::UseItem(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	// The count is raised before the test, so the launch comes on the 13th call, or on the 21st
	// with the candle.
	if (++p.nCount > p.GetUseItemTime()) {
		p.LaunchSubItem(p.PixelX(), p.PixelY(), p.nDir);
		p.nCount = 0;
		p.EndUseItemPose();
		p.ChangeState(pTcb, &Walk);
		return;
	}
	if (!p.StepBusy(pTcb)) p.SetUseItemPose();
}

// If no quad can be had, pBow stays null and SetBowQuad and ReleaseBow do nothing, so the bow
// still shoots without its picture. The layer is fixed for the facing at this moment.
void CPlayer::CreateBow()
{
	const uint16_t u[4] = {BOW_U_LOADED, BOW_U_LOADED + BOW_SIDE, BOW_U_LOADED + BOW_SIDE, BOW_U_LOADED};
	const uint16_t v[4] = {BOW_V, BOW_V, BOW_V + BOW_SIDE, BOW_V + BOW_SIDE};
	pBow = CreatePictureQuad(BOW_BANK, u, v, 0, nDir == DIRVEC_U ? BOW_LAYER_BEHIND : BOW_LAYER_FRONT);
	SetBowQuad(false, gInputMap.IsHoldC() != 0);
}

void CPlayer::SetBowQuad(bool bEmpty, bool bRaised)
{
	if (!pBow) return;
	// Facing left turns the quad by half a circle, which would tip the front edge down, so the
	// sign changes. The front corners go from 8 and -8 to 4 and -12 facing right, but to 12 and -4
	// facing left.
	const float k = !bRaised ? 0 : nDir == DIRVEC_L ? -BOW_TILT : BOW_TILT;
	const CVec2 corners[4] = {{-BOW_HALF, BOW_HALF}, {BOW_HALF, BOW_HALF - k}, {BOW_HALF, -(k + BOW_HALF)},
		{-BOW_HALF, -BOW_HALF}};
	CQuadPrm& q = pBow->cPrm;
	PlaceQuadCorners(&q, corners, 1, BOW_ANGLE[nDir], At(PixelX(), BOW_MIDDLE.dx, nDir),
		At(PixelY(), BOW_MIDDLE.dy, nDir));
	const uint16_t u0 = bEmpty ? BOW_U_EMPTY : BOW_U_LOADED;
	q.u[0] = q.u[3] = u0;
	q.u[1] = q.u[2] = (uint16_t)(u0 + BOW_SIDE);
}

void CPlayer::ReleaseBow()
{
	if (!pBow) return;
	GOS.GetContext()->cSpriteMgr.Release(pBow);
	pBow = nullptr;
}

void CPlayer::Bow(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	++p.nCount;
	// Letting go of B is tested before blows, so an arrow released on the frame of a hit is still
	// shot.
	if (!gInputMap.IsHoldB()) {
		// Whether Create made an arrow is read from the counter: 2 becoming 3 is a shot, 3 staying
		// 3 is none and the arrow is returned.
		const int32_t nFlying = gAPPWORK.nShotArrow;
		CArrow::Create(At(p.PixelX(), ARROW_LAUNCH.dx, p.nDir), At(p.PixelY(), ARROW_LAUNCH.dy, p.nDir),
			VecToDir8(p.nDir), gInputMap.IsHoldC() ? ARROW_LOB : 0);
		if (gAPPWORK.nShotArrow == nFlying) p.GiveBackArrow();  // three fly already: it stays in the quiver
		p.nCount = 0;
		p.ChangeState(pTcb, &BowReload);
		return;
	}
	if (p.KnockBackOnBlow(pTcb)) return;
	if (p.StepWithoutTurning()) p.ShowWalkFrame();
	// EndMove has to come before FallOrWarp, which decides by the cell that EndMove has just
	// looked up.
	p.EndMove();
	if (!p.FallOrWarp(pTcb)) p.SetBowQuad(false, gInputMap.IsHoldC() != 0);
}

// The hero stands after the shot; B from the 11th frame draws the next
// arrow, when one is left.
void CPlayer::BowReload(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	++p.nCount;
	// Tested before the end of the reload, so a press on frame 16 still draws. TakeArrow must
	// stand last in the condition because it spends an arrow. The quad is kept for the next draw.
	if (p.nCount >= RELOAD_REDRAW && gInputMap.IsTriggerB() && p.TakeArrow()) {
		p.nCount = 0;
		p.ChangeState(pTcb, &Bow);
		return;
	}
	if (p.nCount >= RELOAD_END) {
		p.ClearState(PLAYER_HANDS_BUSY);
		p.ReleaseBow();
		p.nCount = 0;
		p.ChangeState(pTcb, &Walk);
		return;
	}
	if (!p.KnockBackOnBlow(pTcb)) p.SetBowQuad(true, gInputMap.IsHoldC() != 0);
}

void CPlayer::PotionStart(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	PauseProcess(MONS_PROCESS, PAUSE_POTION);
	p.nCount = 0;
	p.ChangeState(pTcb, &Potion);
}

// A life point every 8 frames up to the maximum; the hero stands.
void CPlayer::Potion(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	// With a life of 3 and a maximum of 5, points come on frames 8 and 16, and the second one ends
	// the state.
	if (++p.nCount % POTION_PACE != 0) return;
	gDSound.Play(SE_BLIP);
	++gGAMEDATA.Life;
	const bool bFull = gGAMEDATA.Life >= gGAMEDATA.LifeMax;
	if (bFull) gGAMEDATA.Life = gGAMEDATA.LifeMax;
	// Cast before the test for full life, so the last point is announced too.
	CastSpell(GAME_EVENT_LIFE);
	if (!bFull) return;
	ResumeProcess(MONS_PROCESS, PAUSE_POTION);
	p.nCount = 0;
	p.ChangeState(pTcb, &Walk);
}

void CPlayer::ItemGet(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	BroadcastEvent(nullptr, GAME_EVENT_ITEM_POSE, nullptr);
	gDSound.Play(SE_FANFARE);
	PauseProcess(MONS_PROCESS, PAUSE_ITEMGET);
	ShowFrame(&p.pSprite->cPrm, ITEM_GET_POSE);
	p.pSprite->cPrm.x = (int16_t)(p.PixelX() + ITEM_GET_BODY_DX);
	const FrameCell& cItem = CImportantItem::GetSprite(p.cItemGet.nType);
	// A width of zero marks a type without a picture; the pose then runs with empty hands.
	if (cItem.w != 0) {
		p.pItemGetSprite =
			CreateFrameSprite<CMapSprite>(cItem, (int16_t)p.PixelX(), (int16_t)p.PixelY(), 0, ITEM_GET_LAYER);
		if (p.pItemGetSprite) {
			p.pItemGetSprite->cPrm.ox = ITEM_GET_OX;
			p.pItemGetSprite->cPrm.oy = ITEM_GET_OY;
		}
	}
	// CMantle::Draw reads this bit to put the cape behind the pose, so it must last exactly as
	// long as the pose frame.
	p.SetState(PLAYER_ITEM_GET);
	p.nCount = 0;
	p.SetDir(DIRVEC_D);
	p.ChangeState(pTcb, &ItemGetEnd);
}

void CPlayer::ItemGetEnd(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	// The pose ends on the 151st call.
	if (++p.nCount <= ITEM_GET_END) return;
	ResumeProcess(MONS_PROCESS, PAUSE_ITEMGET);
	// Bit 0 asks for a script named after the item: type 7 starts "*ITEM07".
	if (p.cItemGet.nFlags & 1) {
		char label[ITEM_LABEL_SZ];
		std::snprintf(label, sizeof(label), "*ITEM%02d", p.cItemGet.nType);
		StartEvent(label);
	}
	if (p.pItemGetSprite) GOS.GetContext()->cSpriteMgr.Release(p.pItemGetSprite);
	p.pItemGetSprite = nullptr;
	p.ShowWalkFrame();
	// The walk frame is 16 pixels wide, not 24, so the body's left edge moves back from 12 to 8
	// left of the feet.
	p.pSprite->cPrm.x = (int16_t)(p.PixelX() + WALK_BODY_DX);
	BroadcastEvent(nullptr, GAME_EVENT_ITEM_POSE_END, nullptr);
	p.ClearState(PLAYER_ITEM_GET);
	p.nCount = 0;
	p.ChangeState(pTcb, &Walk);
}

// Clears what an unfinished ItemGet or Potion leaves behind. It does not change the state, so that
// remains with the caller.
void CPlayer::PutAwaySubItems()
{
	LetGo();
	if (pItemGetSprite) GOS.GetContext()->cSpriteMgr.Release(pItemGetSprite);
	pItemGetSprite = nullptr;
	ClearState(PLAYER_ITEM_GET);
	ResumeProcess(MONS_PROCESS, PAUSE_POTION | PAUSE_ITEMGET);
}
