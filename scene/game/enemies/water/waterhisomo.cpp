#include "scene/game/enemies/water/waterhisomo.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/water/swimmer.h"
#include "scene/game/items/drop.h"
#include "system/sprite/sprite.h"

namespace {

// Rising out of the water, frame 0 the lowest.
constexpr FrameCell LURKER_CELLS[] = {
	{1, 224, 144, 16, 16},
	{1, 240, 144, 16, 16},
	{1, 224, 160, 16, 16},
	{1, 240, 160, 16, 16},
};

constexpr MonsKind LURKER = {
	.nHp = 3,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 8,
	.nAreaGroup = HITGROUP_NEUTRAL,
	.nKnockEnd = 10,
	.nKnockPace = 1,
	.nWallW = 16,
	.nWallH = 16,
	.pCells = LURKER_CELLS,
	.nFrames = 4,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CWaterHisomo::Swim,
	.pKnockBack = &CWaterHisomo::Hurt,
	.pDie = &CWaterHisomo::Die,
};

constexpr int16_t SURFACE_PERIOD = 120;  // past it, one chance in two to surface
constexpr int32_t SURFACE_CHANCE = 2;
constexpr int16_t EMERGE_END = 60;
constexpr int16_t SINK_END = 30;
constexpr int16_t POPOUT_END = 120;
constexpr int16_t HURT_SINK_FROM = 15;  // a hurt lurker dives through the last of the sink
constexpr int16_t RISE_PERIOD = 5;      // a frame of the rise or the sink every 5 counts
constexpr int16_t SHOT_FRAME = 30;
constexpr float BEAM_SPEED = 1.5f;

CWaterHisomo* Record(TCB* pTcb)
{
	return MonsRecord<CWaterHisomo>(pTcb);
}

// At the counts 5, 10, 15 and 20 the frames of the rise, or of the sink backwards.
void ShowRise(CWaterHisomo* p, bool bSinking)
{
	if (!IsMonsTick(p->nCount, RISE_PERIOD) || p->nCount > RISE_PERIOD * LURKER.nFrames) return;
	const int32_t nStep = p->nCount / RISE_PERIOD - 1;
	p->nFrame = bSinking ? LURKER.nFrames - 1 - nStep : nStep;
	ShowMonsFrame(*p, LURKER);
}

// A player attack, a boomerang too, takes a point; a lurker still alive
// joins the enemies while it is hurt. True when the step ends here.
bool RunHits(TCB* pTcb, CWaterHisomo* p)
{
	if (!(p->cHitArea.nHit & HitFrom(HITGROUP_ATTACK))) return false;
	const MonsHit eHit = HurtMons(*p, LURKER);
	if (eHit == MonsHit::HURT) CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
	return FollowMonsHit(pTcb, LURKER, eHit);
}

void StartSink(TCB* pTcb, CWaterHisomo* p, int16_t nFrom)
{
	p->nCount = nFrom;
	ChangeMonsState(pTcb, &CWaterHisomo::Sink);
}

// A frame up out of the water, still neutral: it rises and, past the
// frames, joins the enemies and begins to sink. True when the step ends here.
bool StayUp(TCB* pTcb, CWaterHisomo* p, int16_t nEnd)
{
	if (RunHits(pTcb, p)) return true;
	if (++p->nCount > nEnd) {
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_MONS);
		StartSink(pTcb, p, 0);
		return true;
	}
	ShowRise(p, false);
	return false;
}

}  // namespace

void CWaterHisomo::Create(float x, float y, const char* pLabel)
{
	CWaterHisomo* p = CreateMons<CWaterHisomo>(&Swim, LURKER, x, y, pLabel);
	if (p) SetSpriteHidden(p->pBody, true);
}

void CWaterHisomo::Swim(TCB* pTcb)
{
	CWaterHisomo* p = Record(pTcb);
	++p->nCount;
	if (p->cHitArea.nKindRecv & HITKIND_QUAKE) {
		SurfaceMons(*p);
		RestartMonsState(pTcb, *p, &PopOut);
		return;
	}
	if (IsMonsSurfacing(*p, SURFACE_PERIOD, SURFACE_CHANCE)) {
		SurfaceMons(*p);
		ChangeMonsState(pTcb, &Emerge);
		return;
	}
	SwimMons(*p, LURKER);
}

// Still neutral, it rises and shoots at the hero in its 30th frame; in its
// 61st it begins to sink.
void CWaterHisomo::Emerge(TCB* pTcb)
{
	CWaterHisomo* p = Record(pTcb);
	if (StayUp(pTcb, p, EMERGE_END)) return;
	if (p->nCount == SHOT_FRAME && IsMonsOnScreen(*p))
		ShootAtHero<monsbeam::CBeam>(p->fX, p->fY, BEAM_SPEED);
}

// Among the enemies, it sinks and dives in its 31st frame.
void CWaterHisomo::Sink(TCB* pTcb)
{
	CWaterHisomo* p = Record(pTcb);
	if (RunHits(pTcb, p)) return;
	if (++p->nCount > SINK_END) return DiveMons(pTcb, *p, LURKER);
	ShowRise(p, true);
}

// Thrown up by the quake: it rises as when it surfaces, shoots nothing and
// stays up 121 frames.
void CWaterHisomo::PopOut(TCB* pTcb)
{
	StayUp(pTcb, Record(pTcb), POPOUT_END);
}

// Flashing, untouchable, for 10 frames; then it dives through the last 16 of a sink.
void CWaterHisomo::Hurt(TCB* pTcb)
{
	CWaterHisomo* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, LURKER, &Sink)) p->nCount = HURT_SINK_FROM;
}

void CWaterHisomo::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), LURKER);
}
