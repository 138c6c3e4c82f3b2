/*
 * Creation is a no-op: neither the position nor the string is used.
 */
#include "scene/game/ironfish.h"

void CIronFish::Create(float, float, const char*) {}
