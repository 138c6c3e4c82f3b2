#include "scene/game/enemies/casters/wizard.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsblock.h"
#include "scene/game/enemies/monshit.h"
#include "scene/game/enemies/monsknockback.h"
#include "scene/game/enemies/monsring.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/items/drop.h"
#include "scene/game/stage/area.h"
#include "scene/soundslot.h"
#include "system/process.h"
#include "system/random.h"
#include "system/sound/dsound.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

// The first rows of its three looks and of the hurt image; row i lies i below.
constexpr FrameCell LOOK_CELLS[] = {
	{1, 0, 144, 32, 1},
	{1, 32, 144, 32, 1},
	{1, 64, 144, 32, 1},
};
constexpr int32_t LOOKS = 3;
constexpr FrameCell HURT_CELL = {1, 0, 192, 32, 1};

// Pushed back, the whole figure meets walls.
constexpr int32_t FIGURE_WALL_W = 31, FIGURE_WALL_H = 47;
bool IsFigureBlocked(float x, float y)
{
	return IsMonsBoxBlocked(x, y, FIGURE_WALL_W, FIGURE_WALL_H);
}

// The hurt flash on all its rows.
void SetRowsTint(CMons& m, bool bOn);

constexpr MonsKind WIZARD = {
	.nHp = 6,
	.fAreaDx = 4,
	.fAreaDy = 4,
	.fAreaW = 24,
	.fAreaH = 40,
	.nHitRules = MONSHIT_BOOMERANG_IGNORED | MONSHIT_DEFEAT_SOUND,
	.nKnockEnd = 10,
	.nKnockPace = 2,
	.nKnockShift = 1,
	.pKnockWall = &IsFigureBlocked,
	.nWallW = 23,  // the lower figure, on its unseen walk
	.nWallH = 27,
	.pCells = LOOK_CELLS,
	.nFrames = LOOKS,
	.pDrop = &DropItem,
	.pWander = &CWizard::Dissolve,  // where the burst ends
	.pKnockBack = &CWizard::Burst,
	.pDie = &CWizard::Die,
	.nWallDx = 4,
	.nWallDy = 20,
	.pTint = &SetRowsTint,
};

constexpr float AMP_MAX = 48;
constexpr float AMP_STEP = 0.5f;
constexpr float PHASE_STEP = 0.2f;
constexpr float ROW_PHASE = 0.3f;  // the shimmer's angle from one row to the next

constexpr int16_t SHOW_FRAMES = 30;
constexpr int16_t ATTACK_END = 301;
constexpr int16_t DYING_END = 121;
constexpr int SPRAY_PERIOD = 16;
constexpr int AIM_PERIOD = 64;
constexpr int TURN_PERIOD = 32;
constexpr int SPARK_PERIOD = 32;
constexpr int FLICKER_PERIOD = 4;

// Its beams and fireballs start low on the figure; the sprayed beams go
// toward a point round the figure's middle, the aimed ones at the hero's
// middle.
constexpr float SHOT_DX = 10, SHOT_DY = 32;
constexpr float SPRAY_DX = 16, SPRAY_DY = 16;
constexpr int SPRAY_SPREAD = 32;
constexpr float SPRAY_SPEED = 0.5f;
constexpr float AIM_SPEED = 1.5f;

// Rings round the middle: fireballs when it is hurt, sparks while it dies, drops.
constexpr float FIRE_RING_STEP = 0.39269909f;  // pi / 8
constexpr float SPARK_RING_STEP = 0.62831853f;  // pi / 5
constexpr float MIDDLE_DX = 16, MIDDLE_DY = 24;
constexpr float SPARK_SPEED = 2;
constexpr float DROP_RADIUS = 16;

CWizard* Record(TCB* pTcb)
{
	return MonsBlock<CWizard>(pTcb);
}

// Every row shows its row of the image beginning at the cell.
void ShowImage(CWizard* p, const FrameCell& cFirst)
{
	for (int i = 0; i < WIZARD_ROWS; ++i) {
		FrameCell c = cFirst;
		c.v = (uint16_t)(c.v + i);
		ShowFrame(&p->apRow[i]->cPrm, c);
	}
}

// Row i at the x of a shimmer of the amplitude and i below the top.
void PlaceRows(CWizard* p, float fAmp)
{
	const int16_t y = (int16_t)(int32_t)p->fY;
	for (int i = 0; i < WIZARD_ROWS; ++i) {
		CMapSpritePrm& r = p->apRow[i]->cPrm;
		r.x = (int16_t)(int32_t)(std::sin(ROW_PHASE * (float)i + p->fPhase) * fAmp + p->fX);
		r.y = (int16_t)(y + i);
	}
}

void PlaceArea(CWizard* p)
{
	p->cHitArea.x = p->fX + WIZARD.fAreaDx;
	p->cHitArea.y = p->fY + WIZARD.fAreaDy;
}

template <class F>
void ForEachRow(CWizard* p, F&& f)
{
	for (CMapSprite* pRow : p->apRow) f(pRow);
}

void SetRowsTint(CMons& m, bool bOn)
{
	ForEachRow(static_cast<CWizard*>(&m), [bOn](CMapSprite* pRow) { SetMonsSpriteTint(pRow, bOn); });
}

// One frame of the shimmer's spread changing by the step; true once the
// amplitude passed its end, which it is then held at.
bool Shimmer(CWizard* p, float fStep)
{
	p->fPhase += PHASE_STEP;
	p->fAmp += fStep;
	const bool bEnd = p->fAmp < 0 || p->fAmp > AMP_MAX;
	if (p->fAmp < 0) p->fAmp = 0;
	if (p->fAmp > AMP_MAX) p->fAmp = AMP_MAX;
	PlaceRows(p, p->fAmp);
	return bEnd;
}

// A hit of the hero's that is no boomerang: the hurt image, SE_BOSS_HIT and
// the damage; with HP left the burst, else the slow death. True when the state changed.
bool RunHitBlock(TCB* pTcb, CWizard* p)
{
	if (!IsMonsAttacked(*p, WIZARD)) return false;
	ShowImage(p, HURT_CELL);
	gDSound.Play(SE_BOSS_HIT);
	p->nHp = WIZARD.pDamage(p->nHp, p->cHitArea.nKindRecv);
	if (p->nHp > 0) {
		SetMonsFlash(*p, WIZARD, true);
		RestartMonsState(pTcb, *p, &CWizard::Burst);
	} else {
		CHitArea::ChangeGroup(&p->cHitArea, HITGROUP_NEUTRAL);
		ChangeMonsState(pTcb, &CWizard::Dying);
	}
	return true;
}

// Beams from low on the unseen figure: one toward a random point round its
// middle every 16 counts (a drawn before b), one at the hero every 64.
void Shoot(CWizard* p)
{
	const float sx = p->fX + SHOT_DX, sy = p->fY + SHOT_DY;
	if (IsMonsTick(p->nCount, SPRAY_PERIOD)) {
		const int32_t a = GetRandom() % SPRAY_SPREAD;
		const int32_t b = GetRandom() % SPRAY_SPREAD;
		monsbeam::CBeam::Create(p->fX + SPRAY_DX - (float)a, p->fY + SPRAY_DY - (float)b, sx, sy, SPRAY_SPEED);
	}
	if (IsMonsTick(p->nCount, AIM_PERIOD))
		ShootAtHero<monsbeam::CBeam>(sx, sy, AIM_SPEED);
}

// A pixel in its direction; a wall on the lower figure turns it a quarter instead.
void Walk(CWizard* p)
{
	if (IsMonsTick(p->nCount, TURN_PERIOD)) p->nDir = RandomMonsDir();
	if (MoveMonsOrUndo(*p, WIZARD, 1)) p->nDir = (p->nDir + 1) % 4;
	PlaceArea(p);
}

void ReleaseRows(CWizard* p)
{
	ForEachRow(p, [](CMapSprite*& pRow) {
		ReleaseMapSprite(pRow);
		pRow = nullptr;
	});
}

}  // namespace

void CWizard::Create(float x, float y, const char* pLabel)
{
	TCB* pTcb = nullptr;
	CWizard* p = CreateMonsBlockTask<CWizard>(&Condense, &pTcb);
	if (!p) return;
	p->nHp = WIZARD.nHp;
	p->fX = x;
	p->fY = y;
	p->fAmp = AMP_MAX;
	CopyMonsLabel(p->szLabel, pLabel);
	for (int i = 0; i < WIZARD_ROWS; ++i) {
		p->apRow[i] = CreateFrameSprite<CMapSprite>(LOOK_CELLS[0], (int16_t)x, (int16_t)(y + i), 0, MONS_BODY_LAYER);
		if (!p->apRow[i]) {
			ReleaseRows(p);
			EndMonsBlock(pTcb, nullptr, p);
			return;
		}
		p->apRow[i]->cPrm.color = MONS_BODY_COLOUR;
	}
	ShowImage(p, LOOK_CELLS[0]);
	CHitArea::Init(&p->cHitArea, x + WIZARD.fAreaDx, y + WIZARD.fAreaDy, WIZARD.fAreaW, WIZARD.fAreaH,
		WIZARD.nAreaKinds);
	CHitArea::Register(&p->cHitArea, WIZARD.nAreaGroup);
}

void CWizard::Condense(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	if (!Shimmer(p, -AMP_STEP)) return;
	PlaceArea(p);
	RestartMonsState(pTcb, *p, &Show);
}

void CWizard::Show(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	if (++p->nCount > SHOW_FRAMES) {
		gDSound.Play(SE_WOBBLE);
		RestartMonsState(pTcb, *p, &Dissolve);
	}
	RunHitBlock(pTcb, p);  // on the last frame too
}

void CWizard::Dissolve(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	if (!Shimmer(p, AMP_STEP)) return;
	ForEachRow(p, [](CMapSprite* pRow) { SetSpriteHidden(pRow, true); });
	ChangeMonsState(pTcb, &Attack);
}

void CWizard::Attack(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	if (++p->nCount >= ATTACK_END) {
		p->nFrame = GetRandom() % LOOKS;
		ShowImage(p, LOOK_CELLS[p->nFrame]);
		ForEachRow(p, [](CMapSprite* pRow) { SetSpriteHidden(pRow, false); });
		PlaceRows(p, 0);  // solid for a frame, before the shimmer spreads it
		RestartMonsState(pTcb, *p, &Condense);
		return;
	}
	Shoot(p);
	Walk(p);
}

void CWizard::Burst(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	if (IsMonsKnockBackOver(pTcb, *p, WIZARD)) {  // dissolving, counting on from here
		ShootMonsFireRing(p->fX + SHOT_DX, p->fY + SHOT_DY, FIRE_RING_STEP, MONS_RING_TURN);
		return;
	}
	p->nCount += WIZARD.nKnockPace - 1;
	PushMonsBack(*p, WIZARD);
	PlaceRows(p, 0);
	PlaceArea(p);
}

void CWizard::Dying(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	if (++p->nCount >= DYING_END) return KillMons(pTcb, WIZARD);
	if (IsMonsTick(p->nCount, SPARK_PERIOD)) {
		const int16_t x = (int16_t)(int32_t)(p->fX + MIDDLE_DX), y = (int16_t)(int32_t)(p->fY + MIDDLE_DY);
		ForEachMonsRingAngle(SPARK_RING_STEP, MONS_RING_TURN, [x, y](float d) {
			CBeamHahen::Create(x, y, SPARK_SPEED * std::cos(d), SPARK_SPEED * std::sin(d));
		});
	}
	if (IsMonsTick(p->nCount, FLICKER_PERIOD)) ForEachRow(p, [](CMapSprite* pRow) { ToggleSpriteHidden(pRow); });
}

void CWizard::Die(TCB* pTcb)
{
	CWizard* p = Record(pTcb);
	CHitArea::Unregister(&p->cHitArea);
	ReleaseRows(p);
	ForEachMonsRingAngle(SPARK_RING_STEP, MONS_RING_TURN, [p](float c) {
		DropItem((int32_t)(DROP_RADIUS * std::cos(c) + p->fX + MIDDLE_DX),
			(int32_t)(DROP_RADIUS * std::sin(c) + p->fY + MIDDLE_DY));
	});
	if (p->szLabel[0]) StartEvent(p->szLabel);
	pTcb->pUser = nullptr;
	delete p;
}
