/*
 * Runs a bomb's explosion: a picture sequence with two hit areas, one for each side, and a single
 * pass over the map at creation. The record lives in a pool block held by the task, and the
 * registered areas are members of it. They must therefore be unregistered before the block is
 * freed.
 */
#include "scene/game/effects/effect.h"

#include "scene/game/items/drop.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gosservice/dirtables.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int EXPLOSION_LAYER = 0;
constexpr int16_t EXPLOSION_STEPS = 16;
constexpr int16_t EXPLOSION_SIZE = 32;
constexpr int16_t EXPLOSION_MARGIN = 4;  // the hit is the middle 24 x 24
constexpr int BLAST_SAMPLES = 4;          // a side's sample points, 8 pixels apart
constexpr int BLAST_SPACING = 8;
constexpr uint8_t CHIP_BROKEN = 1;

constexpr FrameCell ExplosionRow(int k)
{
	// Four pictures a row, starting at u 128: k = 6 gives u 192, v 32.
	return FrameCell{1, (uint16_t)(128 + 32 * (k % 4)), (uint16_t)(32 * (k / 4)), 32, 32};
}

static_assert(PoolBlockBytes(sizeof(CExplosion)) <= P_EFFECT_SIZE.nRoomBytes, "an explosion fits P_EFFECT's room");

// Each sample point on a cell that explosions break lets out a drop roll and
// two stones, and leaves chip 1.
void BlastMap(int x, int y)
{
	for (int i = 0; i < BLAST_SAMPLES; ++i) {
		for (int j = 0; j < BLAST_SAMPLES; ++j) {
			// The points lie 0, 8, 16 and 24 pixels from the top-left on each axis, so all 16 fall
			// inside the 32 x 32 picture.
			const int px = x + BLAST_SPACING * j, py = y + BLAST_SPACING * i;
			const int cx = px / MAP_CHIP_SZ, cy = py / MAP_CHIP_SZ;
			if (!(HanteiData.GetAttr(MapB.GetChip(cx, cy)) & MAPCHR_ATR_BREAK)) continue;
			DropItemOrWasp(px, py);
			CStoneHahen::Create((int16_t)px, (int16_t)py, DIR8_L);
			CStoneHahen::Create((int16_t)px, (int16_t)py, DIR8_R);
			// Further sample points in this cell are then judged by chip 1 instead of the old
			// chip.
			MapB.SetChip(CHIP_BROKEN, cx, cy);
		}
	}
}

}  // namespace

void CExplosion::Create(int x, int y)
{
	CEffectScope cScope;
	if (!cScope.IsOpen()) return;
	CMapSprite* pSpr = CreateFrameSprite<CMapSprite>(ExplosionRow(0), (int16_t)x, (int16_t)y, SPR_PAL8 | SPR_ADD,
		EXPLOSION_LAYER);
	CExplosion* p = NewEffectBlock<CExplosion>(&CExplosion::Anim, {pSpr});
	if (!p) return;
	gDSound.Play(SE_CRASH);
	p->pSprite = pSpr;
	p->nTick = 0;
	p->nStep = 0;
	// 32 - 2 * 4 = 24.
	const float fSide = EXPLOSION_SIZE - 2 * EXPLOSION_MARGIN;
	for (CHitArea* pArea : {&p->cHitMons, &p->cHitPlayer})
		CHitArea::Init(pArea, (float)(x + EXPLOSION_MARGIN), (float)(y + EXPLOSION_MARGIN), fSide, fSide,
			HITKIND_EXPLOSION);
	CHitArea::Register(&p->cHitMons, HITGROUP_ATTACK);
	CHitArea::Register(&p->cHitPlayer, HITGROUP_MONS_ATTACK);
	BlastMap(x, y);
}

void CExplosion::Anim(TCB* pTcb)
{
	// Sixteen pictures of 4 ticks: the 64th tick raises nStep to 16 and ends the effect.
	StepPictures(pTcb, EffectBlock<CExplosion>(pTcb), &ExplosionRow, EXPLOSION_STEPS);
}

void CExplosion::Release()
{
	CHitArea::Unregister(&cHitMons);
	CHitArea::Unregister(&cHitPlayer);
	ReleaseEffectSprites({pSprite});
	// Last, because the record itself is in this block and its members are gone afterwards.
	FreeEffectBlock(this);
}
