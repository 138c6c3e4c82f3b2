/*
 * Burns a flame in place, travelling or for ever, as the option bits choose at creation. The
 * sprite's position is the reference for the whole fire: the hit areas follow it, and the map
 * cells to burn are found from it. A fire whose life runs out leaves a puff and releases itself,
 * which burns those cells, lowers the hero's fire count if it was raised, and frees the block.
 */
#include "scene/game/effects/effect.h"

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int FIRE_LAYER = 7;
constexpr int16_t FIRE_OFFSET_Y = -4;
constexpr float FIRE_SIZE = 24.0f;
constexpr int32_t FIRE_LIFE = 10;
constexpr int32_t FIRE_LONG_LIFE = 30;
constexpr int32_t FIRE_PICTURES = 15;   // a fire in place or travelling
constexpr int32_t TORCH_PICTURES = 16;
constexpr int32_t TORCH_SMOKE_PACE = 16;
constexpr int16_t TORCH_SMOKE_DX = -3;
constexpr int16_t TORCH_SMOKE_DY = -6;
constexpr int16_t EMBER_DY = 4;         // the puff a fire leaves
constexpr uint8_t CHIP_BURNT = 1;

// The pixel a travelling fire moves by, by 4-way direction.
constexpr int8_t TRAVEL_X[4] = {0, 0, -1, 1};
constexpr int8_t TRAVEL_Y[4] = {1, -1, 0, 0};
// Where the cells it burns are looked for, from its top-left.
constexpr int8_t BURN_POINTS[4][2] = {{4, 8}, {12, 8}, {12, 16}, {4, 16}};

static_assert(PoolBlockBytes(sizeof(CFireObj)) <= P_EFFECT_SIZE.nRoomBytes, "a fire fits P_EFFECT's room");

TaskFunc FireStep(int nOption)
{
	// Tested first, so a torch with the travel bit stays in place.
	if (nOption & FIREOBJ_TORCH) return &CFireObj::BurnForever;
	return nOption & FIREOBJ_TRAVEL ? &CFireObj::Move : &CFireObj::Burn;
}

// The group of the area that reaches the hero; the hero's own fire is harmless there.
int32_t HeroSideGroup(int nOption, CHitArea* pArea)
{
	// These fires leave here with their kind still fire; only the hero's own fire, in place, gets
	// kind 0 below.
	if (nOption & (FIREOBJ_TRAVEL | FIREOBJ_SPARE_HERO)) return HITGROUP_NEUTRAL;
	if (!(nOption & FIREOBJ_HERO)) return HITGROUP_MONS_ATTACK;
	pArea->nKind = 0;
	return HITGROUP_NEUTRAL;
}

}  // namespace

void CFireObj::Create(int16_t x, int16_t y, int nDir, int nOption)
{
	CEffectScope cScope;
	if (!cScope.IsOpen()) return;
	const bool bHero = nOption & FIREOBJ_HERO;
	// Checked before anything is allocated; the count goes up only once the fire exists, and
	// Release takes it down again.
	if (bHero && gAPPWORK.nShotFire >= FIREOBJ_HERO_MAX) return;
	CMapSprite* pSpr = CreateFrameSprite<CMapSprite>(FireFlameFrame(0), x, y, SPR_PAL8 | SPR_ADD, FIRE_LAYER);
	CFireObj* p = NewEffectBlock<CFireObj>(FireStep(nOption), {pSpr});
	if (!p) return;
	if (!(nOption & FIREOBJ_TORCH)) gDSound.Play(SE_RUMBLE);
	if (bHero) ++gAPPWORK.nShotFire;
	// Only the drawing is shifted; cPrm.y stays the position that the hit areas and the map
	// burning use.
	pSpr->cPrm.oy = FIRE_OFFSET_Y;
	p->pSprite = pSpr;
	p->nDir = nDir;
	p->nCount = 0;
	p->nImage = 0;
	p->nFlags = (uint32_t)nOption;
	p->nLife = nOption & FIREOBJ_LONG ? FIRE_LONG_LIFE : FIRE_LIFE;
	for (CHitArea* pArea : {&p->cHitMons, &p->cHitPlayer}) {
		CHitArea::Init(pArea, x, y, FIRE_SIZE, FIRE_SIZE, HITKIND_FIRE);
		CHitArea::ClearShotStop(pArea);
	}
	// A spared side is still registered, in the neutral group, so Release can unregister both
	// areas without looking at the options.
	CHitArea::Register(&p->cHitMons, nOption & FIREOBJ_SPARE_MONS ? HITGROUP_NEUTRAL : HITGROUP_ATTACK);
	CHitArea::Register(&p->cHitPlayer, HeroSideGroup(nOption, &p->cHitPlayer));
}

// The count; false once the life is over, the fire then gone in a puff.
bool CFireObj::Advance(TCB* pTcb)
{
	// With a life of 10 the fire lasts through counts 1 to 10 and ends on 11.
	if (++nCount <= nLife) return true;
	// The puff comes first because it needs the sprite's position, which the release gives up.
	CSmokeMin::Create(pSprite->cPrm.x, pSprite->cPrm.y + EMBER_DY, 0);
	EndEffect(pTcb, this);
	return false;
}

void CFireObj::Burn(TCB* pTcb)
{
	CFireObj* p = EffectBlock<CFireObj>(pTcb);
	// Advance must be tested first: after false the record's block has been freed and p may not be
	// used.
	if (p->Advance(pTcb) && p->nCount % 2 == 0) p->NextFlame(FIRE_PICTURES);
}

void CFireObj::Move(TCB* pTcb)
{
	CFireObj* p = EffectBlock<CFireObj>(pTcb);
	if (!p->Advance(pTcb)) return;
	CMapSpritePrm& prm = p->pSprite->cPrm;
	// Any other direction leaves the fire where it is, still burning.
	if (p->nDir >= 0 && p->nDir < 4) {
		prm.x = (int16_t)(prm.x + TRAVEL_X[p->nDir]);
		prm.y = (int16_t)(prm.y + TRAVEL_Y[p->nDir]);
	}
	for (CHitArea* pArea : {&p->cHitMons, &p->cHitPlayer}) {
		pArea->x = prm.x;
		pArea->y = prm.y;
	}
	if (p->nCount % 2 == 0) p->NextFlame(FIRE_PICTURES);
}

void CFireObj::BurnForever(TCB* pTcb)
{
	CFireObj* p = EffectBlock<CFireObj>(pTcb);
	CMapSpritePrm& prm = p->pSprite->cPrm;
	// At count 16 nImage is still 15, so the puff starts at x + 15 % 8 - 3, which is x + 4.
	if (++p->nCount % TORCH_SMOKE_PACE == 0)
		CSmokeMin::Create(prm.x + p->nImage % 8 + TORCH_SMOKE_DX, prm.y + TORCH_SMOKE_DY, 1);
	p->NextFlame(TORCH_PICTURES);
}

// The next of the first nPictures flames.
void CFireObj::NextFlame(int32_t nPictures)
{
	nImage = (nImage + 1) % nPictures;
	ShowFrame(&pSprite->cPrm, FireFlameFrame(nImage));
}

void CFireObj::Release()
{
	CHitArea::Unregister(&cHitMons);
	CHitArea::Unregister(&cHitPlayer);
	// Before the sprite is released, since the cells are worked out from its position.
	BurnMap();
	ReleaseEffectSprites({pSprite});
	if (nFlags & FIREOBJ_HERO) --gAPPWORK.nShotFire;
	// Last, as it frees the memory this record is in.
	FreeEffectBlock(this);
}

void CFireObj::BurnMap()
{
	for (const auto& pt : BURN_POINTS) {
		const int cx = (pSprite->cPrm.x + pt[0]) / MAP_CHIP_SZ, cy = (pSprite->cPrm.y + pt[1]) / MAP_CHIP_SZ;
		// Points may share a cell; once it is changed, the next one tests the burnt chip.
		if (HanteiData.GetAttr(MapB.GetChip(cx, cy)) & MAPCHR_ATR_BURN) MapB.SetChip(CHIP_BURNT, cx, cy);
	}
}
