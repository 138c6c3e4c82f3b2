/*
 * Create ignores its arguments and makes nothing.
 */
#include "scene/game/jamar.h"

void CJamar::Create(float, float, int) {}
