#include "scene/game/effects/bom.h"

int CBom::Create(float, float, int, int)
{
	return 0;
}
