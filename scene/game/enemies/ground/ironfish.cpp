/*
 * Calls to Create are accepted, but no task or enemy results.
 */
#include "scene/game/enemies/ground/ironfish.h"

void CIronFish::Create(float, float, const char*) {}
