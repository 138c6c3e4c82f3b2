#include "scene/game/effects/bom.h"

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gosservice/dirtables.h"
#include "system/processsize.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int IVAL_NON = -1;  // put down
constexpr int IVAL_MAX = DIR8_MAX;
constexpr int BOM_LAYER = 7;
constexpr int BOM_SHADOW_LAYER = 10;
constexpr uint8_t BOM_SHADOW_ALPHA = 128;
constexpr int16_t BOM_SHADOW_DY = 12;
constexpr float BOM_SIZE = 16.0f;
constexpr float BOM_PUT_LAUNCH = 2.0f;
constexpr float BOM_THROW_LAUNCH = 3.2f;
constexpr float BOM_RESTITUTION = 0.3f;
constexpr int32_t BOM_FUSE = 110;        // the explosions
constexpr int32_t BOM_FUSE_END = 120;    // then the smoke

// The chip under a bomb in the air, and under a lying one, from its top-left.
constexpr int16_t LANDING_DX = 8, LANDING_DY = 12;
constexpr int16_t LYING_DX = 8, LYING_DY = 10;
// Tagged objects stop a flying bomb inside this box; walls below its middle.
constexpr float TAG_BOX = 15.0f;
constexpr int32_t FLY_BOX_X = 2, FLY_BOX_Y = 10, FLY_BOX_W = 12, FLY_BOX_H = 6;
constexpr int32_t LIE_BOX_Y = 4, LIE_BOX_W = 16, LIE_BOX_H = 14;
constexpr int FLY_PROBES = 4;  // those the low chips are looked for under

// Top-left corners of the four explosions from the bomb's, 10 pixels each way
// from its middle.
constexpr int16_t BLAST_DX[4] = {-18, 2, -8, -8};
constexpr int16_t BLAST_DY[4] = {-8, -8, -18, 2};
constexpr int16_t SMOKE_DX = -8, SMOKE_DY = -18;

constexpr FrameCell BODY_ROWS[2] = {{1, 48, 80, 16, 16}, {1, 64, 80, 16, 16}};
constexpr FrameCell SHADOW_ROW = {1, 112, 40, 16, 8};

static_assert(sizeof(CBom) < P_PLAYER_SIZE.nTcbWorkSize, "the hero's bombs fit their task's work area");
static_assert(sizeof(CBom) < P_MONS_SIZE.nTcbWorkSize, "placed and thrown bombs fit their task's work area");

int32_t Pixel(int32_t n)
{
	return n >> 14;
}

uint32_t ChipAttrAt(int32_t x, int32_t y)
{
	return HanteiData.GetAttr(MapB.GetChip(x / MAP_CHIP_SZ, y / MAP_CHIP_SZ));
}

// A wall in the way, unless every probe point's chip below the middle is low.
bool IsBlockedInFlight(int32_t px, int32_t py)
{
	if (!MapHitTest(px + FLY_BOX_X, py + FLY_BOX_Y, FLY_BOX_W, FLY_BOX_H)) return false;
	for (int n = 0; n < FLY_PROBES; ++n)
		if (HanteiData.GetAttr(GetMapProbe(n)->nChip) & MAPCHR_ATR_LOWHEIGHT) return false;
	return true;
}

}  // namespace

int CBom::Create(float x, float y, int idouVec, int nOption)
{
	if (!GOS_VERIFY(IVAL_NON<= idouVec && idouVec<IVAL_MAX)) return 0;
	const bool bHero = nOption & BOM_HERO;
	if (bHero && gAPPWORK.nShotBom >= BOM_HERO_MAX) return 0;
	if (!EFFECT_WORK_FITS(CBom)) return 0;
	const int16_t sx = (int16_t)x, sy = (int16_t)y;
	CMapSprite* pBody = CreateFrameSprite<CMapSprite>(BODY_ROWS[0], sx, sy, 0, BOM_LAYER);
	CMapSprite* pShadow = CreateFrameSprite<CMapSprite>(SHADOW_ROW, sx, sy, SPR_ALPHA, BOM_SHADOW_LAYER);
	CBom* p = NewEffectTask<CBom>(&CBom::Fly, {pBody, pShadow});
	if (!p) return 0;
	gDSound.Play(SE_DING);
	if (bHero) ++gAPPWORK.nShotBom;
	pShadow->cPrm.alpha = BOM_SHADOW_ALPHA;
	p->pSprite = pBody;
	p->pShadow = pShadow;
	p->nX = sx * MAPHIT_FIXED_ONE;
	p->nY = sy * MAPHIT_FIXED_ONE;
	p->idouVec = idouVec;
	p->cJump.Reset();
	p->cJump.SetRestitution(BOM_RESTITUTION);
	p->cJump.Start(idouVec == IVAL_NON ? BOM_PUT_LAUNCH : BOM_THROW_LAUNCH);
	p->nCount = 0;
	p->nFlags = (uint32_t)nOption;
	CHitArea::Init(&p->cHitArea, x, y, BOM_SIZE, BOM_SIZE, 0);
	CHitArea::Register(&p->cHitArea, HITGROUP_NEUTRAL);
	return 1;
}

// In the air: over the arc and two bounces, then lying.
void CBom::Fly(TCB* pTcb)
{
	CBom* p = EffectWork<CBom>(pTcb);
	p->Blink();
	if (!p->cJump.Move()) {
		const uint32_t nAttr = ChipAttrAt(p->pSprite->cPrm.x + LANDING_DX, p->pSprite->cPrm.y + LANDING_DY);
		if (nAttr & MAPCHR_ATR_SUICYUU) p->GoOut();
		if (nAttr & (MAPCHR_ATR_SUICYUU | MAPCHR_ATR_RAKKA)) {
			EndEffect(pTcb, p);
			return;
		}
		if (!p->cJump.Bound()) {
			p->nCount = 0;
			pTcb->pPool->ChangeTask(pTcb, &CBom::Fuse);
			return;
		}
	}
	p->Move();
	p->Place((int16_t)(Pixel(p->nY) - p->cJump.GetHeight()));
}

// Lying: carried by conveyors, put out by water, then the blast and the smoke.
void CBom::Fuse(TCB* pTcb)
{
	CBom* p = EffectWork<CBom>(pTcb);
	p->Blink();
	const int16_t bx = p->pSprite->cPrm.x, by = p->pSprite->cPrm.y;
	if (p->nCount > BOM_FUSE_END) {
		CSmoke::Create(bx + SMOKE_DX, by + SMOKE_DY);
		EndEffect(pTcb, p);
		return;
	}
	if (p->nCount == BOM_FUSE) {
		for (int i = 0; i < 4; ++i) CExplosion::Create(bx + BLAST_DX[i], by + BLAST_DY[i]);
		return;
	}
	const uint32_t nAttr = ChipAttrAt(Pixel(p->nX) + LYING_DX, Pixel(p->nY) + LYING_DY);
	if (nAttr & MAPCHR_ATR_SUICYUU) {
		p->GoOut();
		EndEffect(pTcb, p);
		return;
	}
	p->Drift(nAttr);
	p->Place((int16_t)Pixel(p->nY));
}

void CBom::Release()
{
	CHitArea::Unregister(&cHitArea);
	ReleaseEffectSprites({pSprite, pShadow});
	if (nFlags & BOM_HERO) --gAPPWORK.nShotBom;
}

// It blinks every frame.
void CBom::Blink()
{
	++nCount;
	ShowFrame(&pSprite->cPrm, BODY_ROWS[nCount % 2]);
}

// Two drops, with their sound unless far off screen, and a ripple.
void CBom::GoOut()
{
	const int16_t x = pSprite->cPrm.x, y = pSprite->cPrm.y;
	const int bSound = (cHitArea.nHit & HIT_OFFSCREEN_FAR) == 0;
	CMizushibuki::Create(x, y, 1, bSound, 0);
	CMizushibuki::Create(x, y, 0, bSound, 0);
	CRipple::Create(x, y);
}

// 1.2 pixels in its direction, unless a tagged object or a wall that is not
// low is in the way.
void CBom::Move()
{
	const int32_t nKeepX = nX, nKeepY = nY;
	if (idouVec != IVAL_NON) {
		nX += gDirStep120[idouVec].dx;
		nY += gDirStep120[idouVec].dy;
	}
	const int32_t px = Pixel(nX), py = Pixel(nY);
	if (FindTagInRect((float)px, (float)py, TAG_BOX, TAG_BOX) || IsBlockedInFlight(px, py)) {
		nX = nKeepX;
		nY = nKeepY;
	}
}

void CBom::Drift(uint32_t nAttr)
{
	const int32_t nKeepX = nX, nKeepY = nY;
	MoveByConveyor(&nX, &nY, 0, LIE_BOX_Y, LIE_BOX_W, LIE_BOX_H, nAttr);
	if (MapHitTest(Pixel(nX), Pixel(nY) + LIE_BOX_Y, LIE_BOX_W, LIE_BOX_H)) {
		nX = nKeepX;
		nY = nKeepY;
	}
}

// The body at its height above the ground point, the area with it, the shadow below.
void CBom::Place(int16_t nBodyY)
{
	const int16_t x = (int16_t)Pixel(nX);
	pSprite->cPrm.x = x;
	pSprite->cPrm.y = nBodyY;
	cHitArea.x = x;
	cHitArea.y = nBodyY;
	pShadow->cPrm.x = x;
	pShadow->cPrm.y = (int16_t)(Pixel(nY) + BOM_SHADOW_DY);
}
