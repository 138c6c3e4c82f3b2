/*
 * Returns 0 from all three damage calculations, whatever the arguments.
 */
#include "scene/game/damage.h"

int32_t CalcMonsDamage(int32_t, uint32_t)
{
	return 0;
}

int32_t CalcMonsDamageArrowWeak(int32_t, uint32_t)
{
	return 0;
}

int32_t CalcMonsDamageFireWeak(int32_t, uint32_t)
{
	return 0;
}
