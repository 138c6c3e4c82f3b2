#include "scene/game/enemies/monsdeath.h"

#include "scene/game/enemies/monsburst.h"
#include "scene/game/enemies/monsstep.h"
#include "scene/game/stage/area.h"
#include "system/sprite/sprite.h"

void DieMons(CMons& m, const MonsKind& k)
{
	const int16_t x = m.pBody->cPrm.x;
	const int16_t y = m.pBody->cPrm.y;
	CHitArea::Unregister(&m.cHitArea);
	ReleaseMonsSprites(m);
	if (k.pDrop) k.pDrop(x, y);
	if (k.pFragment) BurstMons(k.pFragment, x, y);
	if (m.szLabel[0]) StartEvent(m.szLabel);
}
