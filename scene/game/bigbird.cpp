/*
 * Leaves a CBigBird as it was when Create is called.
 */
#include "scene/game/bigbird.h"

void CBigBird::Create(float, float, const char*) {}
