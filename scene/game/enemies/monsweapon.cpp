/*
 * Keeps a carried weapon's sprite in step with its enemy's body and handles the boomerang thrown
 * from it. CreateMonsWeapon must succeed before the others are used, as they reach through pWeapon
 * unchecked.
 */
#include "scene/game/enemies/monsweapon.h"

#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/map/direction.h"
#include "system/sprite/sprite.h"

bool CreateMonsWeapon(CMonsArms& a, const FrameCell& cCell, int16_t x, int16_t y, int16_t nOy)
{
	a.pWeapon = CreateFrameSprite<CMapSprite>(cCell, x, y, 0, MONS_BODY_LAYER);
	if (!a.pWeapon) return false;
	a.pWeapon->cPrm.oy = nOy;
	a.pWeapon->cPrm.color = MONS_BODY_COLOUR;
	return true;
}

void TurnMonsArmed(CMons& m, CMonsArms& a, int32_t nDir)
{
	m.nDir = nDir;
	const bool bBehind = nDir == DIRVEC_U;
	RelinkSprite(bBehind ? a.pWeapon : m.pBody, MONS_BODY_LAYER);
	RelinkSprite(bBehind ? m.pBody : a.pWeapon, MONS_BODY_LAYER);
}

void PlaceMonsWeapon(CMonsArms& a, int16_t x, int16_t y, const FrameCell& cCell)
{
	a.pWeapon->cPrm.x = x;
	a.pWeapon->cPrm.y = y;
	ShowFrame(&a.pWeapon->cPrm, cCell);
}

void ShowMonsWeapon(CMonsArms& a, bool bShown)
{
	SetSpriteHidden(a.pWeapon, !bShown);
}

void ThrowMonsBoomerang(CMons& m, CMonsArms& a, int16_t x, int16_t y, int nDir8)
{
	// The boomerang is given addresses inside the body's sprite and this record, so
	// ReleaseMonsArms has to run before either goes.
	a.pBoomerang = CBoomerangMT::Create(x, y, nDir8, &m.pBody->cPrm.x, &m.pBody->cPrm.y, &a.bBoomerangOut);
	ShowMonsWeapon(a, false);
}

void ReleaseMonsArms(CMonsArms& a)
{
	// The flag is tested, not the pointer, because pBoomerang is not cleared at the catch.
	if (a.bBoomerangOut) CBoomerangMT::LoseThrower(a.pBoomerang, &a.bBoomerangOut);
	a.pBoomerang = nullptr;
	ReleaseMapSprite(a.pWeapon);
	a.pWeapon = nullptr;
}
