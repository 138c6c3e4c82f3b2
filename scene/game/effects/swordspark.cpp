/*
 * Shows two sword effects that stay where they are made: a spark of two pictures and a slash trail
 * of one picture chosen by direction. The spark is a chain of two task steps, Anim and then
 * AnimEnd, which share one counter. The trail has a single step that only waits for its end.
 */
#include "scene/game/effects/effect.h"

#include "system/processsize.h"
#include "system/sprite/spriteflags.h"

namespace {

constexpr int SPARK_LAYER = 4;
constexpr int16_t SPARK_PICTURE_FRAMES = 5;  // each picture ends once the count passes this
constexpr int16_t TRAIL_LIFE = 10;
constexpr int TRAIL_DIR_NUM = 4;
constexpr uint32_t TRAIL_FLAGS = SPR_PAL8 | SPR_ALPHA;

constexpr FrameCell SPARK_ROWS[2] = {{1, 160, 32, 16, 16}, {1, 176, 32, 16, 16}};
// By 4-way direction: down, up, left, right; and where each is drawn from the point given.
constexpr FrameCell TRAIL_ROWS[TRAIL_DIR_NUM] = {
	{1, 128, 216, 24, 24}, {1, 152, 216, 24, 24}, {1, 152, 192, 24, 24}, {1, 128, 192, 24, 24}};
// A down slash at (100, 100) is drawn with its sprite at (80, 112).
constexpr int16_t TRAIL_DX[TRAIL_DIR_NUM] = {-20, 0, -24, 0};
constexpr int16_t TRAIL_DY[TRAIL_DIR_NUM] = {12, -8, 0, 0};

static_assert(sizeof(CSwordHit) <= P_EFFECT_SIZE.nTcbWorkSize, "a spark fits its task's work area");
static_assert(sizeof(CSwordZan) <= P_EFFECT_SIZE.nTcbWorkSize, "a slash trail fits its task's work area");

}  // namespace

void CSwordHit::Create(int16_t x, int16_t y)
{
	CEffectScope cScope;
	if (!cScope.IsOpen() || !GOS_VERIFY(sizeof(CSwordHit)<=GOS.GetContext()->GetTcbWorkSize())) return;
	CSwordHit* p = NewSpriteEffect<CSwordHit>(&CSwordHit::Anim, SPARK_ROWS[0], x, y, 0, SPARK_LAYER);
	if (!p) return;
	p->nCount = 0;
}

void CSwordHit::Anim(TCB* pTcb)
{
	CSwordHit* p = EffectWork<CSwordHit>(pTcb);
	if (++p->nCount <= SPARK_PICTURE_FRAMES) return;
	ShowFrame(&p->pSprite->cPrm, SPARK_ROWS[1]);
	// AnimEnd counts in the same field, so without this reset the second picture would end on its
	// first step.
	p->nCount = 0;
	pTcb->pPool->ChangeTask(pTcb, &CSwordHit::AnimEnd);
}

void CSwordHit::AnimEnd(TCB* pTcb)
{
	CSwordHit* p = EffectWork<CSwordHit>(pTcb);
	// Five steps pass and the sixth ends the spark, just as the sixth step of Anim swaps the
	// picture.
	if (++p->nCount > SPARK_PICTURE_FRAMES) EndEffect(pTcb, p);
}

void CSwordZan::Create(int16_t x, int16_t y, int dir)
{
	// Checked first because dir indexes three tables of four entries below.
	if (!GOS_VERIFY(dir<4) || !GOS_VERIFY(dir>=0)) return;
	CEffectScope cScope;
	if (!cScope.IsOpen() || !GOS_VERIFY(sizeof(CSwordZan)<=GOS.GetContext()->GetTcbWorkSize())) return;
	CSwordZan* p = NewSpriteEffect<CSwordZan>(&CSwordZan::Anim, TRAIL_ROWS[dir], (int16_t)(x + TRAIL_DX[dir]),
		(int16_t)(y + TRAIL_DY[dir]), TRAIL_FLAGS, SPARK_LAYER);
	if (!p) return;
	p->nCount = 0;
}

void CSwordZan::Anim(TCB* pTcb)
{
	CSwordZan* p = EffectWork<CSwordZan>(pTcb);
	// The trail is visible through ten steps and ends on the eleventh.
	if (++p->nCount > TRAIL_LIFE) EndEffect(pTcb, p);
}
