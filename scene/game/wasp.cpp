/*
 * Create takes four arguments and returns without touching any state.
 */
#include "scene/game/wasp.h"

void CWasp::Create(float, float, const char*, int) {}
