/*
 * Takes its five arguments unnamed and drops them without effect.
 */
#include "scene/game/objects/firetimer.h"

void CFireTimer::Create(int16_t, int16_t, int, const char*, int) {}
