/*
 * Animates two small falling effects, a swinging leaf and a sparkle. Each is one sprite with its
 * record in the task's work area, created inside the effect process and then moved by its own Anim
 * until its count passes the limit.
 */
#include "scene/game/effects/effect.h"

#include <cmath>

#include "system/processsize.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int FALLING_LAYER = 4;

constexpr int32_t LEAF_LIFE = 120;  // the count goes up by 2 a frame
constexpr int32_t LEAF_PICTURE_PACE = 16;
constexpr float LEAF_PHASE_STEP = 0.07f;
constexpr float LEAF_FALL = 0.1f;
constexpr float LEAF_SWING = 16.0f;
// About half a turn, so the two variants are on opposite sides of the middle at the same moment.
constexpr float LEAF_OPPOSITE_PHASE = 3.14f;
constexpr FrameCell LEAF_ROWS[2] = {{1, 80, 80, 16, 8}, {1, 80, 88, 16, 8}};

constexpr int32_t SPARKLE_LIFE = 30;
constexpr int32_t SPARKLE_PACE = 4;
constexpr int32_t SPARKLE_PICTURES = 4;
constexpr FrameCell SPARKLE_ROWS[SPARKLE_PICTURES] = {
	{1, 192, 240, 8, 8}, {1, 200, 240, 8, 8}, {1, 208, 240, 8, 8}, {1, 216, 240, 8, 8}};

static_assert(sizeof(CFallenLeaf) < P_EFFECT_SIZE.nTcbWorkSize, "a leaf fits its task's work area");
static_assert(sizeof(CBrightness) < P_EFFECT_SIZE.nTcbWorkSize, "a sparkle fits its task's work area");

}  // namespace

void CFallenLeaf::Create(int16_t x, int16_t y, int nVariant)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CFallenLeaf)) return;
	CFallenLeaf* p =
		NewSpriteEffect<CFallenLeaf>(&CFallenLeaf::Anim, LEAF_ROWS[nVariant ? 0 : 1], x, y, SPR_ALPHA, FALLING_LAYER);
	if (!p) return;
	p->fX0 = x;
	p->fY = y;
	p->fPhase = nVariant ? 0.0f : LEAF_OPPOSITE_PHASE;
	p->nCount = 0;
	p->nImage = 0;
}

void CFallenLeaf::Anim(TCB* pTcb)
{
	CFallenLeaf* p = EffectWork<CFallenLeaf>(pTcb);
	// Together with the second increment below, the count rises by 2 a frame: 60 frames bring it
	// to 120, and the 61st makes it 121 and ends the leaf.
	if (++p->nCount > LEAF_LIFE) {
		EndEffect(pTcb, p);
		return;
	}
	++p->nCount;
	p->fPhase += LEAF_PHASE_STEP;
	// Kept as a float because a tenth of a pixel would be lost in the sprite's whole coordinates;
	// 60 frames add up to 6 pixels.
	p->fY += LEAF_FALL;
	CMapSpritePrm& prm = p->pSprite->cPrm;
	prm.x = (int16_t)(p->fX0 + LEAF_SWING * std::sin(p->fPhase));
	prm.y = (int16_t)p->fY;
	// The count is even here, so a multiple of 16 comes up every 8 frames.
	if (p->nCount % LEAF_PICTURE_PACE != 0) return;
	p->nImage = 1 - p->nImage;
	ShowFrame(&prm, LEAF_ROWS[p->nImage]);
}

void CBrightness::Create(int16_t x, int16_t y)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !EFFECT_WORK_FITS(CBrightness)) return;
	CBrightness* p = NewSpriteEffect<CBrightness>(&CBrightness::Anim, SPARKLE_ROWS[0], x, y, 0, FALLING_LAYER);
	if (!p) return;
	p->nCount = 0;
	p->nImage = 0;
}

void CBrightness::Anim(TCB* pTcb)
{
	CBrightness* p = EffectWork<CBrightness>(pTcb);
	if (++p->nCount > SPARKLE_LIFE) {
		EndEffect(pTcb, p);
		return;
	}
	// Counts 4, 8 and so on to 28 pass, so the sparkle drops 7 pixels before count 31 ends it.
	if (p->nCount % SPARKLE_PACE != 0) return;
	p->nImage = (p->nImage + 1) % SPARKLE_PICTURES;
	CMapSpritePrm& prm = p->pSprite->cPrm;
	ShowFrame(&prm, SPARKLE_ROWS[p->nImage]);
	++prm.y;
}
