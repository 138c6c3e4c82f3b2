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
	const int16_t x = m.pBody->cPrm.x;
	const int16_t y = m.pBody->cPrm.y;
	ReleaseMonsParts(m);
	if (pDrop) pDrop(x, y);
	if (k.bDeathPuff) CSmokeMin::Create(x, y, 0);
	if (k.pFragment) BurstMons(k.pFragment, x, y);
	if (m.szLabel[0]) StartEvent(m.szLabel);
}
