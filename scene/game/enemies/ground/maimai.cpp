#include "scene/game/enemies/ground/maimai.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/ground/shelled.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "scene/soundslot.h"
#include "system/random.h"
#include "system/sound/dsound.h"

namespace {

// Two frames facing down or left, two facing up or right.
constexpr FrameCell SNAIL_CELLS[] = {
	{1, 192, 176, 16, 16},
	{1, 208, 176, 16, 16},
	{1, 224, 176, 16, 16},
	{1, 240, 176, 16, 16},
};
constexpr FrameCell SNAIL_SHELL_CELL = {1, 192, 192, 16, 16};

void ShowSnailShell(CMons& m, bool bIn);

constexpr ShelledKind SNAIL = {
	.cMons = {
		.fAreaDx = 4,
		.fAreaDy = 4,
		.fAreaW = 8,
		.fAreaH = 8,
		.nAreaKinds = HITKIND_HARD,
		.nWallW = 15,
		.nWallH = 15,
		.pCells = SNAIL_CELLS,
		.nFrames = 2,
		.pDamage = nullptr,
		.pDrop = &DropItem,
		.pFragment = &CMeatHahen::Create,
		.pWander = &CMaimai::Crawl,
		.pDie = &CMaimai::Die,
	},
	.pWithdraw = &CMaimai::Withdraw,
	.nShellFrames = 120,
	.pShowShell = &ShowSnailShell,
};

constexpr int16_t FRAME_PERIOD = 8;
constexpr int16_t STEP_PERIOD = 8;   // a pixel every 8 frames
constexpr int16_t SPIT_PERIOD = 64;  // one chance in two of a spit
constexpr int16_t SPIT_END = 60;
constexpr int16_t SPIT_FRAME = 50;
constexpr float SNAIL_SIZE = 16;

CMaimai* Record(TCB* pTcb)
{
	return MonsRecord<CMaimai>(pTcb);
}

void ShowWalk(CMons& m)
{
	const int32_t nFacing = m.nDir == DIRVEC_D || m.nDir == DIRVEC_L ? 0 : 1;
	ShowFrame(&m.pBody->cPrm, SNAIL_CELLS[nFacing * SNAIL.cMons.nFrames + m.nFrame]);
}

void ShowSnailShell(CMons& m, bool bIn)
{
	if (bIn)
		ShowFrame(&m.pBody->cPrm, SNAIL_SHELL_CELL);
	else
		ShowWalk(m);
}

// A player attack in the word: an explosion kills (true), any other blow
// pulls the snail into its shell (true).
bool TestBlow(TCB* pTcb, CMaimai& m, uint32_t nHitWord)
{
	if (!(nHitWord & HitFrom(HITGROUP_ATTACK))) return false;
	if (IsExplosionHit(m, nHitWord))
		KillMons(pTcb, SNAIL.cMons);
	else
		WithdrawIntoShell(pTcb, m, SNAIL);
	return true;
}

void ToggleFrame(CMaimai& m)
{
	if (IsMonsTick(m.nCount, FRAME_PERIOD)) m.nFrame ^= 1;
	ShowWalk(m);
}

}  // namespace

void CMaimai::Create(float x, float y, const char* pLabel)
{
	CMaimai* p = CreateMons<CMaimai>(&Crawl, SNAIL.cMons, x, y, pLabel);
	if (p) p->nDir = DIRVEC_L;
}

void CMaimai::Crawl(TCB* pTcb)
{
	CMaimai* p = Record(pTcb);
	if (TestBlow(pTcb, *p, p->cHitArea.nHitNew)) return;
	++p->nCount;
	ToggleFrame(*p);
	if (IsMonsTick(p->nCount, SPIT_PERIOD) && GetRandom() % 2 == 0) {
		RestartMonsState(pTcb, *p, &Spit);
	}
	if (!IsMonsTick(p->nCount, STEP_PERIOD)) return;
	const float x = p->fX, y = p->fY;
	StepInDir(&p->fX, &p->fY, p->nDir, 1);
	if (FindTagInRect(p->fX, p->fY, SNAIL_SIZE, SNAIL_SIZE) || IsMonsWallAt(SNAIL.cMons, p->fX, p->fY)) {
		p->fX = x;
		p->fY = y;
		p->nDir = VecOpposite(p->nDir);
	}
	PlaceMonsAtPoint(*p, SNAIL.cMons);
}

// It stands and spits in its 50th frame; in its 61st it crawls on, counting on.
void CMaimai::Spit(TCB* pTcb)
{
	CMaimai* p = Record(pTcb);
	if (TestBlow(pTcb, *p, p->cHitArea.nHit)) return;
	if (++p->nCount > SPIT_END) {
		ChangeMonsState(pTcb, &Crawl);
		return;
	}
	if (p->nCount == SPIT_FRAME && IsMonsOnScreen(*p))
		ShootAtHero<CStone>(p->fX, p->fY);
	ToggleFrame(*p);
}

// In the shell only an explosion, or a tagged object lying on it, kills it;
// other blows clink.
void CMaimai::Withdraw(TCB* pTcb)
{
	CMaimai* p = Record(pTcb);
	if (p->cHitArea.nHitNew & HitFrom(HITGROUP_ATTACK)) {
		if (IsExplosionHit(*p, p->cHitArea.nHitNew)) return KillMons(pTcb, SNAIL.cMons);
		gDSound.Play(SE_CLINK);
	}
	if (FindTagInRect(p->fX, p->fY, SNAIL_SIZE, SNAIL_SIZE)) return KillMons(pTcb, SNAIL.cMons);
	CountInShell(pTcb, *p, SNAIL);
}

void CMaimai::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), SNAIL.cMons);
}
