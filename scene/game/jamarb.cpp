/*
 * Create accepts a call and has no effect.
 */
#include "scene/game/jamarb.h"

void CJamarB::Create(float, float, int) {}
