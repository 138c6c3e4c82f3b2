#include "scene/game/enemies/monsdeath.h"

#include "scene/game/enemies/monsstep.h"
#include "scene/game/stage/area.h"
#include "system/sprite/sprite.h"

namespace {

constexpr float FRAGMENT_SPEED = 1.4f;
constexpr float FRAGMENT_VX[] = {FRAGMENT_SPEED, -FRAGMENT_SPEED, FRAGMENT_SPEED, -FRAGMENT_SPEED};
constexpr float FRAGMENT_VY[] = {-FRAGMENT_SPEED, -FRAGMENT_SPEED, FRAGMENT_SPEED, FRAGMENT_SPEED};

}  // namespace

void DieMons(CMons& m, const MonsKind& k)
{
	const int16_t x = m.pBody->cPrm.x;
	const int16_t y = m.pBody->cPrm.y;
	CHitArea::Unregister(&m.cHitArea);
	ReleaseMonsSprites(m);
	if (k.pDrop) k.pDrop(x, y);
	if (k.pFragment)
		for (int i = 0; i < 4; ++i) k.pFragment(x, y, FRAGMENT_VX[i], FRAGMENT_VY[i]);
	if (m.szLabel[0]) StartEvent(m.szLabel);
}
