/*
 * Create returns at once, so a call adds nothing to the area.
 */
#include "scene/game/octopus.h"

void COctopus::Create(float, float, const char*) {}
