/*
 * Create has no effect, so calling it repeatedly is harmless.
 */
#include "scene/game/saikuropusu.h"

void CSaikuropusu::Create(float, float, const char*) {}
