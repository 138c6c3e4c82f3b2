/*
 * Shared steps for creatures that swim hidden under water: a counter decides when one comes up, a
 * move keeps it on water chips, and surfacing and diving show and hide the body with splashes. A
 * swim state steps nCount itself, asks IsMonsSurfacing, and calls SwimMons if the swimmer stays
 * down; DiveMons later hands the task back to the kind's pWander.
 */
#include "scene/game/enemies/water/swimmer.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "system/process.h"
#include "system/random.h"
#include "system/sprite/sprite.h"
#include "system/task/task.h"

namespace {

constexpr int32_t SWIMMER_SIZE = 16;
constexpr int32_t WATER_PROBES[] = {MAPPROBE_TOPLEFT, MAPPROBE_TOPRIGHT, MAPPROBE_BOTTOMRIGHT, MAPPROBE_BOTTOMLEFT};
constexpr int16_t RIPPLE_DY = 4;

}  // namespace

bool IsWaterAt(int32_t x, int32_t y)
{
	// The test probes nothing for a box off the map: its records would be the last test's.
	if (!IsRectInMap(x, y, SWIMMER_SIZE, SWIMMER_SIZE)) return false;
	// Fills the probe records that GetMapProbe reads below, so the two must stay together.
	MapHitTest(x, y, SWIMMER_SIZE, SWIMMER_SIZE);
	for (int32_t n : WATER_PROBES)
		if (!(HanteiData.GetAttr(GetMapProbe(n)->nChip) & MAPCHR_ATR_SUICYUU)) return false;
	return true;
}

bool IsMonsSurfacing(CMons& m, int16_t nPeriod, int32_t nChance)
{
	// With a period of 60 the swimmer swims through counts 1 to 60 and draws its chance at 61.
	if (m.nCount <= nPeriod) return false;
	m.nCount = 0;
	if (GetRandom() % nChance == 0) return true;
	m.nDir = RandomMonsDir();
	return false;
}

void SwimMons(CMons& m, const MonsKind& k)
{
	const float x = m.fX, y = m.fY;
	StepInDir(&m.fX, &m.fY, m.nDir, 1);
	if (!IsWaterAt((int32_t)m.fX, (int32_t)m.fY)) {
		m.fX = x;
		m.fY = y;
		m.nDir = RandomMonsDir();
	}
	// Placed after a refused step is undone, so the body and hit area stay on water.
	PlaceMonsAtPoint(m, k);
	if (m.pShadow) PlaceMonsShadow(m, (int16_t)m.fX, (int16_t)m.fY);
}

void SplashMons(const CMons& m, bool bRipple)
{
	const int16_t x = m.pBody->cPrm.x, y = m.pBody->cPrm.y;
	const int bSound = IsMonsOnScreen(m) ? 1 : 0;
	CMizushibuki::Create(x, y, 1, bSound, 0);
	CMizushibuki::Create(x, y, 0, bSound, 0);
	if (bRipple) CRipple::Create(x, (int16_t)(y + RIPPLE_DY));
}

void SurfaceMons(CMons& m)
{
	SetSpriteHidden(m.pBody, false);
	SplashMons(m, false);
}

void DiveMons(TCB* pTcb, CMons& m, const MonsKind& k)
{
	SplashMons(m, true);
	SetSpriteHidden(m.pBody, true);
	CHitArea::ChangeGroup(&m.cHitArea, HITGROUP_NEUTRAL);
	RestartMonsState(pTcb, m, k.pWander);
}
