/*
 * Takes its seven arguments unnamed and drops them without effect.
 */
#include "scene/game/objects/event.h"

void CEvent::Create(const char*, int16_t, int16_t, int16_t, int16_t, const char*, int) {}
