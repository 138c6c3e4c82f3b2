/*
 * Carries out an enemy's death as a chain: its parts go, the drop appears, then the effects, and
 * last the label's event. The corner is handed on by value, so later steps need no sprite.
 */
#include "scene/game/enemies/monsdeath.h"

#include "scene/game/effects/effect.h"
#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monscreate.h"
#include "scene/game/stage/area.h"
#include "system/sprite/sprite.h"

void DieMons(CMons& m, const MonsKind& k)
{
	DieMons(m, k, k.pDrop);
}

void DieMons(CMons& m, const MonsKind& k, void (*pDrop)(int32_t x, int32_t y))
{
	// LeaveMons runs first, as the argument, so the drop precedes puff and burst.
	ScatterMons(k, LeaveMons(m, pDrop));
	RaiseMonsLabel(m);
}

MonsFall LeaveMons(CMons& m, void (*pDrop)(int32_t x, int32_t y))
{
	const MonsFall cAt = {m.pBody->cPrm.x, m.pBody->cPrm.y};
	ReleaseMonsParts(m);
	if (pDrop) pDrop(cAt.x, cAt.y);
	return cAt;
}

void ScatterMons(const MonsKind& k, MonsFall cAt)
{
	if (k.bDeathPuff) CSmokeMin::Create(cAt.x, cAt.y, 0);
	if (k.pFragment) BurstMons(k.pFragment, cAt.x, cAt.y);
}

void RaiseMonsLabel(const CMons& m)
{
	if (m.szLabel[0]) StartEvent(m.szLabel);
}
