#include "scene/game/enemies/casters/witch.h"

#include <iterator>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/enemies/monsdeath.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/map/direction.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"
#include "system/random.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

// By facing (down, up, left, right), two frames each.
constexpr FrameCell WITCH_CELLS[] = {
	{3, 192, 64, 16, 32},
	{3, 208, 64, 16, 32},
	{3, 192, 96, 16, 32},
	{3, 208, 96, 16, 32},
	{3, 224, 64, 16, 32},
	{3, 240, 64, 16, 32},
	{3, 224, 96, 16, 32},
	{3, 240, 96, 16, 32},
};
constexpr int FRAMES_PER_DIR = 2;

constexpr MonsKind WITCH = {
	.nHp = 3,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 8,
	.fAreaH = 24,
	.nAreaGroup = HITGROUP_NEUTRAL,  // untouchable until it stands
	.nHitRules = MONSHIT_BOOMERANG_STATE,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.nWallW = 15,
	.nWallH = 15,
	.pCells = WITCH_CELLS,
	.nFrames = FRAMES_PER_DIR,
	.pDrop = &DropItem,
	.pFragment = &CMeatHahen::Create,
	.pWander = &CWitch::Vanish,  // where a stun and a knock-back end
	.pStun = &CWitch::Stun,
	.pKnockBack = &CWitch::KnockBack,
	.pDie = &CWitch::Die,
	.bCellsByFacing = true,
	.nKnockFramePeriod = 8,
};

constexpr int16_t HIDE_FRAMES = 180;
constexpr int16_t BLINK_FRAMES = 60;  // appearing and vanishing
constexpr int16_t ATTACK_FRAMES = 60;
constexpr int16_t CAST_COUNT = 30;
constexpr int16_t STUN_FRAMES = 60;
constexpr int BLINK_PERIOD = 2;
constexpr int16_t FRAME_PERIOD = 8;

// Where it comes back, by its facing: the hero's point, a fixed offset, and
// a random distance below the range toward the side it comes from.
struct WitchBeside {
	int32_t nDx, nDy;
	uint8_t nRange;
	int32_t nSideX, nSideY;
};
constexpr WitchBeside BESIDE[] = {
	{-8, 0, 64, 0, -1},   // above, facing down
	{-8, 0, 64, 0, 1},    // below, facing up
	{0, -24, 80, 1, 0},   // right, facing left
	{0, -24, 80, -1, 0},  // left, facing right
};

// The spells are cast from S, 16 pixels under its top-left, toward T, 10
// pixels on in its facing; the falls land within 16 pixels of the hero.
constexpr float CAST_DY = 16;
constexpr float CAST_AIM = 10;
constexpr float BEAM_SPEED = 1.5f;
constexpr uint8_t FALL_SPREAD = 32;

struct WitchCast {
	float sx, sy, tx, ty;
};

void CastBolt(const CWitch& w, const WitchCast& c)
{
	monsbeam::CMagic::Create((int16_t)c.sx, (int16_t)c.sy, w.nDir, 0);
}

void CastFire(const CWitch&, const WitchCast& c)
{
	CFire::Create(c.tx, c.ty, c.sx, c.sy);
}

void CastBeam(const CWitch&, const WitchCast& c)
{
	monsbeam::CBeam::Create(c.tx, c.ty, c.sx, c.sy, BEAM_SPEED);
}

// The spot of a fall by the hero: b is drawn before a.
template <class T>
void CastFall(const CWitch&, const WitchCast&)
{
	const int32_t b = GetRandomN(FALL_SPREAD);
	const int32_t a = GetRandomN(FALL_SPREAD);
	T::Create((float)(gAPPWORK.PlayerX + a - FALL_SPREAD / 2), (float)(gAPPWORK.PlayerY + b - FALL_SPREAD / 2), 0);
}

// A type's tint (white is none) and spell.
struct WitchSpell {
	uint32_t nTint;
	void (*pCast)(const CWitch& w, const WitchCast& c);
};
constexpr WitchSpell SPELLS[] = {
	{MONS_BODY_COLOUR, &CastBolt},
	{0x80FF0000, &CastFire},
	{0x8000FF00, &CastFall<CSlimFall>},
	{0x800000FF, &CastBeam},
	{0x80FF00FF, &CastFall<CRockFall>},
};
static_assert(std::size(SPELLS) == WITCH_TYPES, "a spell for each type");

const WitchSpell& SpellOf(int32_t nType)
{
	return SPELLS[nType >= 0 && nType < WITCH_TYPES ? nType : 0];
}

CWitch* Record(TCB* pTcb)
{
	return MonsRecord<CWitch>(pTcb);
}

void ChangeState(TCB* pTcb, TaskFunc pState, int32_t nGroup)
{
	CWitch* p = Record(pTcb);
	CHitArea::ChangeGroup(&p->cHitArea, nGroup);
	RestartMonsState(pTcb, *p, pState);
}

// The first frame of its facing, which it shows while it blinks.
void ShowFirstFrame(CWitch* p)
{
	ShowFrame(&p->pBody->cPrm, WITCH_CELLS[p->nDir * FRAMES_PER_DIR]);
}

// Appearing and vanishing: the first frame of its facing, on two frames,
// off two; past the end it is shown or hidden and goes on to the state in the group.
void StepBlink(TCB* pTcb, bool bShown, TaskFunc pNext, int32_t nGroup)
{
	CWitch* p = Record(pTcb);
	if (++p->nCount > BLINK_FRAMES) {
		SetSpriteHidden(p->pBody, !bShown);
		ChangeState(pTcb, pNext, nGroup);
		return;
	}
	ShowFirstFrame(p);
	if (IsMonsTick(p->nCount, BLINK_PERIOD)) ToggleSpriteHidden(p->pBody);
}

// The frame's hit block; a hurt witch flashes white whatever its tint.
bool RunHitBlock(TCB* pTcb, CWitch* p)
{
	const MonsHit eHit = TestMonsHits(*p, WITCH);
	if (eHit == MonsHit::HURT) p->pBody->cPrm.color = MONS_BODY_COLOUR;
	return FollowMonsHit(pTcb, WITCH, eHit);
}

// Next to the hero, facing it; walls are not looked at.
void ComeBeside(CWitch* p)
{
	p->nDir = GetRandomN(4);
	const WitchBeside& b = BESIDE[p->nDir];
	const int32_t r = GetRandomN(b.nRange);
	p->fX = (float)(gAPPWORK.PlayerX + b.nDx + b.nSideX * r);
	p->fY = (float)(gAPPWORK.PlayerY + b.nDy + b.nSideY * r);
	PlaceMonsAtPoint(*p, WITCH);
	ShowFirstFrame(p);
}

}  // namespace

void CWitch::Create(int nType, float x, float y, const char* pLabel)
{
	CWitch* p = CreateMons<CWitch>(&Hide, WITCH, x, y, pLabel);
	if (!p) return;
	p->nType = nType;
	SetSpriteHidden(p->pBody, true);
	p->ApplyTint();
}

void CWitch::ApplyTint()
{
	const uint32_t nTint = SpellOf(nType).nTint;
	pBody->cPrm.color = nTint;
	SetMonsTint(*this, nTint != MONS_BODY_COLOUR);
}

void CWitch::Cast() const
{
	WitchCast c = {fX, fY + CAST_DY, fX, fY + CAST_DY};
	StepInDir(&c.tx, &c.ty, nDir, CAST_AIM);
	SpellOf(nType).pCast(*this, c);
}

void CWitch::Hide(TCB* pTcb)
{
	CWitch* p = Record(pTcb);
	if (++p->nCount <= HIDE_FRAMES) return;
	ComeBeside(p);
	ChangeState(pTcb, &Appear, HITGROUP_NEUTRAL);
}

void CWitch::Appear(TCB* pTcb)
{
	StepBlink(pTcb, true, &Attack, HITGROUP_MONS);
}

void CWitch::Attack(TCB* pTcb)
{
	CWitch* p = Record(pTcb);
	if (RunHitBlock(pTcb, p)) return;
	if (++p->nCount > ATTACK_FRAMES) return ChangeState(pTcb, &Vanish, HITGROUP_NEUTRAL);
	if (p->nCount == CAST_COUNT) p->Cast();
	AnimateMons(*p, WITCH, FRAME_PERIOD);
}

void CWitch::Vanish(TCB* pTcb)
{
	StepBlink(pTcb, false, &Hide, HITGROUP_NEUTRAL);
}

void CWitch::Stun(TCB* pTcb)
{
	CWitch* p = Record(pTcb);
	if (++p->nCount > STUN_FRAMES) return ChangeState(pTcb, &Vanish, HITGROUP_NEUTRAL);
	RunHitBlock(pTcb, p);  // a boomerang starts the stun again
}

void CWitch::KnockBack(TCB* pTcb)
{
	CWitch* p = Record(pTcb);
	if (StepMonsKnockBack(pTcb, *p, WITCH)) {
		p->ApplyTint();
		return ChangeState(pTcb, &Vanish, HITGROUP_NEUTRAL);
	}
	ShowMonsFrame(*p, WITCH);  // the frame of its facing, as when it stands
	PlaceMonsAtPoint(*p, WITCH);
}

void CWitch::Die(TCB* pTcb)
{
	DieMons(*Record(pTcb), WITCH);
}
