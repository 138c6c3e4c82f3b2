/*
 * Turns the attack kinds that touched an enemy into its remaining hit points; the weak variants
 * subtract their extra after the common rule, so a jump attack never doubles it.
 */
#include "scene/game/enemies/damage.h"

#include "scene/game/map/hitarea.h"
#include "scene/game/hero/player.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"

namespace {

constexpr int32_t WEAK_EXTRA = 3;

int32_t SwordLevel()
{
	// Best sword first, since a lower one may be held too.
	if (gGAMEDATA.HasItem(ITEMBIT_SWORD3)) return 3;
	if (gGAMEDATA.HasItem(ITEMBIT_SWORD2)) return 2;
	return 1;
}

}  // namespace

int32_t CalcMonsDamage(int32_t nHp, uint32_t nKinds)
{
	// Kinds don't add up: sword with arrow deals the sword level alone.
	int32_t nDamage = nKinds & HITKIND_SWORD ? SwordLevel() : 1;
	if (gAPPWORK.PlayerState & PLAYER_JUMP_ATTACK) nDamage *= 2;
	// Not clamped: 1 HP less 6 gives -5, so callers test for 0 or less.
	return nHp - nDamage;
}

int32_t CalcMonsDamageArrowWeak(int32_t nHp, uint32_t nKinds)
{
	// An arrow during a jump attack takes 10 HP to 10 - 2 - 3 = 5.
	return CalcMonsDamage(nHp, nKinds) - (nKinds & HITKIND_ARROW ? WEAK_EXTRA : 0);
}

int32_t CalcMonsDamageFireWeak(int32_t nHp, uint32_t nKinds)
{
	return CalcMonsDamage(nHp, nKinds) - (nKinds & HITKIND_FIRE ? WEAK_EXTRA : 0);
}
