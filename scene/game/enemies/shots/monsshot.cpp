/*
 * Holds the tests and small steps that monster shots share. The hit tests only read what the
 * area's hit fields already hold, so asking them changes nothing; ReleaseShot gives up an area and
 * its sprite but leaves the task to the caller.
 */
#include "scene/game/enemies/shots/monsshot.h"

#include "scene/game/enemies/mons.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/hero/player.h"
#include "scene/game/hero/playershot.h"
#include "scene/game/map/maphit.h"
#include "system/gamedata/appwork.h"
#include "system/sprite/sprite.h"

namespace {

constexpr float TAG_BOX = 2;

}  // namespace

bool IsShieldBlock(const CHitArea& a)
{
	// Two separate facts must hold: the shield touched the area, and a hard kind was received.
	return (a.nHit & HitFrom(HITGROUP_SHIELD)) && (a.nKindRecv & HITKIND_HARD);
}

bool IsNewShieldBlock(const CHitArea& a)
{
	// Only the shield contact is tested for having just begun; the kind comes from the same field
	// as above.
	return (a.nHitNew & HitFrom(HITGROUP_SHIELD)) && (a.nKindRecv & HITKIND_HARD);
}

bool IsHeroHit(const CHitArea& a)
{
	return (a.nHit & HitFrom(HITGROUP_PLAYER)) != 0;
}

bool IsGroundHeroHit(const CHitArea& a)
{
	return IsHeroHit(a) && !(a.nKindRecv & HITKIND_AIRBORNE);
}

bool IsShotWall(int16_t x, int16_t y, int32_t nSize)
{
	return IsFlightBlocked(x, y, nSize, nSize) != 0;
}

bool IsSolidTag(const CHitTag* pTag)
{
	return pTag && pTag->nId == TAGID_SOLID;
}

CHitTag* FindShotTag(const CMapSprite* pSprite)
{
	return FindTagInRect(pSprite->cPrm.x, pSprite->cPrm.y, TAG_BOX, TAG_BOX);
}

CVec2 HeroAimPoint()
{
	return CVec2((float)gAPPWORK.PlayerX, (float)(gAPPWORK.PlayerY - MONS_HERO_MIDDLE_DY));
}

CVec2 AimShot(float tx, float ty, float sx, float sy)
{
	// From (10, 10) to (13, 14) the difference (3, 4) becomes (0.6, 0.8).
	return Normalize2(tx - sx, ty - sy);
}

void AdvanceShot(CVec2* pPos, const CVec2& cDir, float fSpeed)
{
	*pPos += Scale2(cDir, fSpeed);
}

CMapSprite* CreateShotSprite(const FrameCell& cCell, int16_t x, int16_t y, uint32_t nFlags)
{
	return CreateFrameSprite<CMapSprite>(cCell, x, y, nFlags, MONSSHOT_LAYER);
}

void ReleaseShot(CHitArea* pArea, CMapSprite* pSprite)
{
	CHitArea::Unregister(pArea);
	ReleaseShotSprite(pSprite);
}
