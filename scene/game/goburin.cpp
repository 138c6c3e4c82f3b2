/*
 * A creation call that ignores its five arguments and makes nothing.
 */
#include "scene/game/goburin.h"

void CGoburin::Create(int, float, float, const char*, int) {}
