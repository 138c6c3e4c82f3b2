/*
 * Accepts the creation call for CBat and returns without creating anything.
 */
#include "scene/game/bat.h"

void CBat::Create(float, float, const char*) {}
