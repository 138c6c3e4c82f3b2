/*
 * Flies a bolt in one of four directions, with a sprite, a hit area and a task that live and end
 * together. Create starts Fly, which tests for an ending before it moves, so those tests see the
 * place the bolt reached a frame earlier. Every ending of the flight goes through Burst, which
 * also ends the task, so Fly must return at once after calling it.
 */
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/shots/monsshot.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/gosassert.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"

using monsbeam::CMagic;

namespace {

constexpr int FRAME_NUM = 4;
constexpr FrameCell BOLT_FRAMES[FRAME_NUM] = {
	{1, 192, 48, 16, 16}, {1, 208, 48, 16, 16}, {1, 224, 48, 16, 16}, {1, 240, 48, 16, 16}};
constexpr int16_t BOLT_OX = -4, BOLT_OY = -12;  // drawn from the sprite's position
constexpr float AREA_SZ = 16;
constexpr int16_t LIFE = 30;
constexpr int16_t SPEED = 3;
constexpr int32_t WALL_SZ = 4;
constexpr int16_t SPARKLE_PACE = 4;
constexpr int SPARKLE_RISE = 8;  // up to 8 pixels above the area's middle line
// Fires from the drawn bolt by 4-way direction: on the hero, where it bursts.
constexpr int16_t FIRE_DX[4] = {0, 0, -8, 8};
constexpr int16_t CONTACT_FIRE_DY[4] = {8, -16, -8, -8};
constexpr int16_t BURST_FIRE_DY[4] = {8, -8, -8, -8};
// A step along a 4-way direction: down, up, left, right.
constexpr int16_t VEC_DX[4] = {0, 0, -1, 1};
constexpr int16_t VEC_DY[4] = {1, -1, 0, 0};

// A fire that hurts both sides by the drawn bolt.
void SetFire(const CMapSpritePrm& s, int nDir, const int16_t (&aDy)[4])
{
	// For a sprite at (100, 100) and direction 3, a contact fire starts at x = 100 - 4 + 8 = 104
	// and y = 100 - 12 - 8 = 80.
	CFireObj::Create((int16_t)(s.x + s.ox + FIRE_DX[nDir]), (int16_t)(s.y + s.oy + aDy[nDir]), DIR_NONE, 0);
}

}  // namespace

void CMagic::Create(int16_t x, int16_t y, int nDir, int nFlags)
{
	// The step and fire tables are later indexed by nDir without another check, so a value outside
	// 0 to 3 has to stop here.
	if (!GOS_VERIFY(nDir >= DIRVEC_D && nDir <= DIRVEC_R)) return;
	TCB* pTcb = nullptr;
	CMagic* p = CreateMonsTask<CMagic>(&CMagic::Fly, &pTcb);
	if (!p) return;
	p->pSprite = CreateShotSprite(BOLT_FRAMES[0], x, y, 0);
	if (!p->pSprite) {
		EndShotTask(pTcb);
		return;
	}
	p->pSprite->cPrm.ox = BOLT_OX;
	p->pSprite->cPrm.oy = BOLT_OY;
	p->nDir = nDir;
	p->nFrame = 0;
	p->nCount = 0;
	p->nFlags = nFlags;
	CHitArea::Init(&p->cHitArea, x, y, AREA_SZ, AREA_SZ, HITKIND_BEAM);
	CHitArea::Register(&p->cHitArea, HITGROUP_MONS_ATTACK);
	gDSound.Play(SE_MAGIC);
}

void CMagic::Fly(TCB* pTcb)
{
	CMagic* p = MonsRecord<CMagic>(pTcb);
	CMapSpritePrm& s = p->pSprite->cPrm;
	// Counts 1 to 30 each move the bolt, 90 pixels at most; the 31st call bursts it.
	if (++p->nCount > LIFE || IsShotWall(s.x, s.y, WALL_SZ)) {
		p->Burst(pTcb);
		return;
	}
	if (IsShieldBlock(p->cHitArea)) {
		gDSound.Play(SE_CLINK);
		p->Burst(pTcb);
		return;
	}
	// It flies on through the hero.
	if (IsHeroHit(p->cHitArea) && (p->nFlags & monsbeam::BOLT_SETS_FIRE)) SetFire(s, p->nDir, CONTACT_FIRE_DY);
	s.x = (int16_t)(s.x + VEC_DX[p->nDir] * SPEED);
	s.y = (int16_t)(s.y + VEC_DY[p->nDir] * SPEED);
	p->cHitArea.x = s.x + s.ox;
	p->cHitArea.y = s.y + s.oy;
	if (IsMonsTick(p->nCount, 2)) {
		p->nFrame = (p->nFrame + 1) % FRAME_NUM;
		ShowFrame(&s, BOLT_FRAMES[p->nFrame]);
	}
	if (IsMonsTick(p->nCount, SPARKLE_PACE)) {
		const int nRise = GetRandom() % SPARKLE_RISE;
		CBrightness::Create((int16_t)p->cHitArea.x, (int16_t)(p->cHitArea.y + AREA_SZ / 2 - nRise));
	}
}

void CMagic::Burst(TCB* pTcb)
{
	// A copy, not a reference: the sprite is given back on the next line, while SetFire and
	// ShatterShot still need its position.
	const CMapSpritePrm s = pSprite->cPrm;
	ReleaseShot(&cHitArea, pSprite);
	if (nFlags & monsbeam::BOLT_SETS_FIRE) SetFire(s, nDir, BURST_FIRE_DY);
	ShatterShot(s.x, s.y);
	// Comes last because nFlags and nDir live in the task's work area.
	EndShotTask(pTcb);
}
