#include <cstdio>
#include <initializer_list>

#include "scene/framecell.h"
#include "scene/game/stage/area.h"
#include "scene/game/map/direction.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/hero/player.h"
#include "scene/game/draw/rotatedquad.h"
#include "scene/soundslot.h"
#include "system/control/inputmap.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int32_t STAGE_EDGE = MAP_CELL_NUM * MAP_CHIP_SZ;  // 1600 pixels
constexpr int32_t PUSH_HOLD = 11;      // frames the push lasts without the pad
constexpr int32_t SCRIPT_WALK_END = 60;
constexpr int32_t FREE_STEP = 2;       // pixels a frame
constexpr int32_t DROP_IN_START = -120;
constexpr int32_t DROP_IN_STEP = 2;    // pixels a frame
constexpr float DROP_IN_SPIN = 0.2f;   // radians a frame
constexpr int32_t GRASS_SOUND_PACE = 45;
constexpr int32_t RIPPLE_PACE = 15;
constexpr int32_t WATER_SOUND_PACE = 30;
constexpr uint8_t REFLECTION_ALPHA = 116;
constexpr float REFLECTION_SCALE = 12;
constexpr float PI = 3.14159265f;
constexpr uint32_t TAG_OVERLAP = 1;
// From the pixel position, the middle of the feet: the body sprite's
// top-left, the body hit area's (beside the sprite's draw offset), the
// probe for tagged objects (as large as the body area) and the point whose
// cell is under the hero.
constexpr int32_t BODY_DX = -8, BODY_DY = -22;
constexpr int32_t BODY_AREA_DX = -5, BODY_AREA_DY = -10;
constexpr int32_t TAG_PROBE_DX = -5, TAG_PROBE_DY = -14;
constexpr int32_t CELL_PROBE_DX = -1, CELL_PROBE_DY = -3;
// Below the body's top: the shadow at the feet and a standing hero's, the
// overlays at the feet and the ripple.
constexpr int32_t SHADOW_DY = 18;
constexpr int32_t SHADOW_STILL_DY = 12;
constexpr int32_t FEET_DY = 16;
constexpr int32_t RIPPLE_DY = 14;
// The body frame copied into the reflection, and the reflection's middle from the shadow's top-left.
constexpr uint16_t BODY_FRAME_W = 16, BODY_FRAME_H = 24;
constexpr int32_t REFLECTION_DX = 8, REFLECTION_DY = 12;
// The falling image of the drop-in from the body's top-left.
constexpr int32_t DROP_IN_DX = 2, DROP_IN_DY = 4;

constexpr CVec2 REFLECTION_CORNERS[4] = {{0.667f, -1}, {-0.667f, -1}, {-0.667f, 1}, {0.667f, 1}};
// The reflection's weights and colours, corners 0 to 3.
constexpr int32_t REFLECTION_A[4] = {200, 200, 0, 0};
constexpr int32_t REFLECTION_RGB[4] = {200, 200, 128, 128};

// The cell under a pixel position and its chip and attributes.
struct CellUnder {
	int32_t nCellX, nCellY, nChip;
	uint32_t nAttr;
};
CellUnder CellAt(int32_t px, int32_t py)
{
	CellUnder c;
	c.nCellX = (px + CELL_PROBE_DX) / MAP_CHIP_SZ;
	c.nCellY = (py + CELL_PROBE_DY) / MAP_CHIP_SZ;
	c.nChip = MapB.GetChip(c.nCellX, c.nCellY) & 0xFF;
	c.nAttr = HanteiData.GetAttr(c.nChip);
	return c;
}

int32_t ClampToStage(int32_t nFixed)
{
	const int32_t n = nFixed >> 14;
	if (n > STAGE_EDGE) return STAGE_EDGE * MAPHIT_FIXED_ONE;
	if (n < 0) return 0;
	return nFixed;
}

// Conveyors carry the hero, which stays within the stage's edges.
void RideConveyors(CPlayer& p)
{
	MoveByConveyor(&p.nX, &p.nY, PLAYER_BOX_X, PLAYER_BOX_Y, PLAYER_BOX_W, PLAYER_BOX_H,
		CellAt(p.PixelX(), p.PixelY()).nAttr);
	p.nX = ClampToStage(p.nX);
	p.nY = ClampToStage(p.nY);
}

// A move that starts to overlap a tagged object is undone; one that already
// overlaps it may go on until it has left it.
void KeepOutOfTags(CPlayer& p)
{
	p.cTagTrigger.Shift();
	p.pBlockTag = p.ProbeTags();
	if (!p.cTagTrigger.IsTrigger(TAG_OVERLAP)) return;
	p.bBlocked = 1;
	p.nX = p.nOldX;
	p.nY = p.nOldY;
	p.cTagTrigger.Shift();
	p.ProbeTags();
}

// The position published; the cell under it, its chip, attributes and warp.
void TakeCellUnder(CPlayer& p)
{
	const int32_t px = p.PixelX(), py = p.PixelY();
	gAPPWORK.PlayerX = px;
	gAPPWORK.PlayerY = py;
	const CellUnder c = CellAt(px, py);
	p.nCellX = c.nCellX;
	p.nCellY = c.nCellY;
	p.nChip = c.nChip;
	p.nAttr = c.nAttr;
	p.bOnWarp = (p.nAttr & MAPCHR_ATR_WARP) != 0;
	if (!p.bOnWarp) p.bWarpAsked = 0;
}

// The body hit area over the pixel position, moved with the body's draw offset.
void PlaceBodyArea(CPlayer& p)
{
	const CMapSpritePrm& body = p.pSprite->cPrm;
	p.cHitArea.x = (float)(p.PixelX() + BODY_AREA_DX + body.ox);
	p.cHitArea.y = (float)(p.PixelY() + BODY_AREA_DY + body.oy);
}

// On the ground on grass: the overlay, and the footstep at its pace while moving.
void ShowGrass(CPlayer& p, bool bMoved)
{
	ShowFrame(&p.pGrass->cPrm, PLAYER_GRASS_FRAMES[p.nAnim]);
	const bool bGrass = !(p.nState & PLAYER_AIRBORNE) && (p.nAttr & MAPCHR_ATR_GRASS);
	SetSpriteHidden(p.pGrass, !bGrass);
	if (bGrass && ++p.nOverlayCount % GRASS_SOUND_PACE == 0 && bMoved) gDSound.Play(SE_RUSTLE);
}

// On the ground in water: the overlay, tinted on a damage floor, the
// ripples and, while moving, the water's sound at their paces.
void ShowWater(CPlayer& p, bool bMoved)
{
	const bool bWater = !(p.nState & PLAYER_AIRBORNE) && (p.nAttr & MAPCHR_ATR_SUICYUU);
	SetSpriteHidden(p.pWater, !bWater);
	if (!bWater) return;
	const CMapSpritePrm& body = p.pSprite->cPrm;
	++p.nOverlayCount;
	if (p.nOverlayCount % RIPPLE_PACE == 0) CRipple::Create(body.x, (int16_t)(body.y + RIPPLE_DY));
	if (bMoved && p.nOverlayCount % WATER_SOUND_PACE == 0) gDSound.Play(SE_SPLASH);
	CMapSpritePrm& water = p.pWater->cPrm;
	ShowFrame(&water, PLAYER_WATER_FRAMES[p.nAnim]);
	if (p.nAttr & MAPCHR_ATR_DAMEJI) water.flags |= SPR_COLOR;
	else water.flags &= ~SPR_COLOR;
}

}  // namespace

void CPlayer::BeginMove()
{
	nOldX = nX;
	nOldY = nY;
	bOnWarp = 0;
	bBlocked = 0;
	pBlockTag = nullptr;
}

int CPlayer::MoveOnMap(const CDirStep& cStep)
{
	return MoveWithMapHit(&nX, &nY, PLAYER_BOX_X, PLAYER_BOX_Y, PLAYER_BOX_W, PLAYER_BOX_H, cStep.dx, cStep.dy);
}

CHitTag* CPlayer::ProbeTags()
{
	CHitTag* pTag = FindTagInRect(
		(float)(PixelX() + TAG_PROBE_DX), (float)(PixelY() + TAG_PROBE_DY), PLAYER_BODY_W, PLAYER_BODY_H);
	if (pTag) cTagTrigger.SetCurrent(TAG_OVERLAP);
	cTagTrigger.Update();
	return pTag;
}

void CPlayer::EndMove()
{
	RideConveyors(*this);
	KeepOutOfTags(*this);
	TakeCellUnder(*this);
	PlaceSprites(PixelX(), PixelY());
	PlaceBodyArea(*this);
	CopyBodyToQuad();
	UpdateReflection();
	const bool bMoved = nX != nOldX || nY != nOldY;
	ShowGrass(*this, bMoved);
	ShowWater(*this, bMoved);
}

void CPlayer::PlaceBody(int32_t px, int32_t py, int32_t nShadowDy)
{
	CMapSpritePrm& body = pSprite->cPrm;
	body.x = (int16_t)(px + BODY_DX);
	body.y = (int16_t)(py + BODY_DY);
	pShadow->cPrm.x = body.x;
	pShadow->cPrm.y = (int16_t)(body.y + nShadowDy);
}

void CPlayer::PlaceSprites(int32_t px, int32_t py)
{
	PlaceBody(px, py, SHADOW_DY);
	const CMapSpritePrm& body = pSprite->cPrm;
	for (CMapSprite* pFeet : {pGrass, pWater}) {
		pFeet->cPrm.x = body.x;
		pFeet->cPrm.y = (int16_t)(body.y + FEET_DY);
	}
}

void CPlayer::CopyBodyToQuad()
{
	const CMapSpritePrm& body = pSprite->cPrm;
	CQuadPrm& q = pQuad->cPrm;
	const uint16_t u2 = (uint16_t)(body.u + BODY_FRAME_W), v2 = (uint16_t)(body.v + BODY_FRAME_H);
	const uint16_t u[4] = {body.u, u2, u2, body.u};
	const uint16_t v[4] = {body.v, body.v, v2, v2};
	q.bank = 0;
	for (int i = 0; i < 4; ++i) {
		q.u[i] = u[i];
		q.v[i] = v[i];
		q.a[i] = REFLECTION_A[i];
		q.r[i] = q.g[i] = q.b[i] = REFLECTION_RGB[i];
	}
	q.flags = SPR_ALPHA | SPR_COLOR;
	q.alpha = REFLECTION_ALPHA;
	RelinkQuad(PLAYER_QUAD_LAYER);
}

void CPlayer::UpdateReflection()
{
	CQuadPrm& q = pQuad->cPrm;
	const uint32_t nBelow = HanteiData.GetAttr(MapB.GetChip(nCellX, nCellY + 1));
	if (!((nAttr | nBelow) & MAPCHR_ATR_UTURIKOMI)) {
		q.flags |= SPR_HIDE;
		return;
	}
	q.flags &= ~SPR_HIDE;
	PlaceQuadCorners(&q, REFLECTION_CORNERS, REFLECTION_SCALE, PI, (float)(pShadow->cPrm.x + REFLECTION_DX),
		(float)(pShadow->cPrm.y + REFLECTION_DY));
	for (float& z : q.z) z = PLAYER_QUAD_DEPTH;
}

void CPlayer::PlaceStill()
{
	const int32_t px = PixelX(), py = PixelY();
	gAPPWORK.PlayerX = px;
	gAPPWORK.PlayerY = py;
	PlaceBody(px, py, SHADOW_STILL_DY);
}

void CPlayer::RunWarpLabel()
{
	if (bWarpAsked) return;
	bWarpAsked = 1;
	char label[AREA_LABEL_SZ];
	std::snprintf(label, sizeof(label), "*WARP%02d%02d", nCellX, nCellY);
	RunEventScript(label);
}

bool CPlayer::FallOrWarp(TCB* pTcb)
{
	if (IsOnPit())
		StartPitFall(pTcb);
	else if (bOnWarp)
		RunWarpLabel();
	else
		return false;
	return true;
}

void CPlayer::Push(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	++p.nCount;
	if (p.KnockBackOnBlow(pTcb)) return;
	p.BeginMove();
	if (p.nDir8 != DIR_NONE) p.MoveOnMap(gDirStep090[p.nDir8]);
	p.EndMove();
	p.PushObject(p.ExactX(), p.ExactY() - PLAYER_REACH_DY, p.nDir);
	if (PadToDir8() == p.nDir8) p.nCount = 0;
	if (p.nCount >= PUSH_HOLD) {
		p.ClearState(PLAYER_HANDS_BUSY);
		p.ChangeState(pTcb, &Walk);
		return;
	}
	if (p.IsOnDamageFloor()) {
		p.StartFloorKnockBack(pTcb);
	} else if (p.IsOnPit()) {
		p.StartPitFall(pTcb);
	} else {
		p.AdvanceAnim(PLAYER_WALK_ANIM);
		p.ShowActionFrame();
	}
}

void CPlayer::FreeMove(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (!gAPPWORK.bFreeMove) {
		p.ChangeState(pTcb, &Walk);
		return;
	}
	const auto Step = [&p](int nFacing, int32_t* pPos, int32_t nPixels) {
		p.SetDir(nFacing);
		p.ShowWalkFrame();
		*pPos += nPixels * MAPHIT_FIXED_ONE;
	};
	if (gInputMap.IsHoldUp()) Step(DIRVEC_U, &p.nY, -FREE_STEP);
	else if (gInputMap.IsHoldDown()) Step(DIRVEC_D, &p.nY, FREE_STEP);
	if (gInputMap.IsHoldLeft()) Step(DIRVEC_L, &p.nX, -FREE_STEP);
	else if (gInputMap.IsHoldRight()) Step(DIRVEC_R, &p.nX, FREE_STEP);
	p.nX = ClampToStage(p.nX);
	p.nY = ClampToStage(p.nY);
	const int32_t px = p.PixelX(), py = p.PixelY();
	gAPPWORK.PlayerX = px;
	gAPPWORK.PlayerY = py;
	SetMapScroll(px - 80, py - 60);
	p.PlaceBody(px, py, SHADOW_DY);
	const CMapSpritePrm& body = p.pSprite->cPrm;
	p.cHitArea.x = (float)(body.x + 3);
	p.cHitArea.y = (float)(body.y + 8);
}

void CPlayer::ScriptWait(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	switch (p.nRequest) {
	case PLAYER_REQ_CONTROL:
		p.ChangeState(pTcb, &Walk);
		break;
	case PLAYER_REQ_WALK:
		p.nRequest = PLAYER_REQ_CONTROL;
		p.nCount = 0;
		p.ChangeState(pTcb, &ScriptWalk);
		break;
	default:
		p.BeginMove();
		p.EndMove();
		p.AdvanceAnim(PLAYER_WALK_ANIM);
		p.ShowWalkFrame();
		break;
	}
}

void CPlayer::ScriptWalk(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	if (++p.nCount > SCRIPT_WALK_END) {
		p.nCount = 0;
		p.ChangeState(pTcb, &ScriptWait);
		return;
	}
	p.BeginMove();
	p.SetDir(Dir8ToVec(DIR8_U));
	p.MoveOnMap(gDirStep090[DIR8_U]);
	p.EndMove();
	p.AdvanceAnim(PLAYER_WALK_ANIM);
	p.ShowWalkFrame();
}

void CPlayer::DropIn(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	p.SetState(PLAYER_BODY_HIDDEN);
	SetSpriteHidden(p.pSprite, true);
	SetSpriteHidden(p.pQuad, false);
	gDSound.Play(SE_DROP);
	p.nCount = DROP_IN_START;
	p.fScale = 0;
	p.SetFallQuad();
	p.SetQuadPos(p.PixelX() + BODY_DX + DROP_IN_DX, p.PixelY() + BODY_DY + DROP_IN_DY + p.nCount);
	p.PlaceStill();
	PlaceBodyArea(p);
	p.ChangeState(pTcb, &DropInFall);
}

void CPlayer::DropInFall(TCB* pTcb)
{
	CPlayer& p = gPLAYER;
	p.fScale += DROP_IN_SPIN;
	p.nCount += DROP_IN_STEP;
	const CMapSpritePrm& body = p.pSprite->cPrm;
	if (p.nCount <= 0) {
		p.PlaceFallCorners(
			PLAYER_QUAD_SCALE, p.fScale, (float)(body.x + DROP_IN_DX), (float)(body.y + DROP_IN_DY + p.nCount));
		return;
	}
	SetSpriteHidden(p.pQuad, true);
	SetSpriteHidden(p.pSprite, false);
	SetSpriteHidden(p.pShadow, false);
	p.ClearState(PLAYER_BODY_HIDDEN | PLAYER_SHADOW_HIDDEN);
	p.nCount = 0;
	p.ChangeState(pTcb, &Walk);
}
