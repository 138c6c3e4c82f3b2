/*
 * Create has an empty body, so a call returns at once.
 */
#include "scene/game/objects/jamar.h"

void CJamar::Create(float, float, int) {}
