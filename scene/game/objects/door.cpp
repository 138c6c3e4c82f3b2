/*
 * Takes its four arguments unnamed and drops them without effect.
 */
#include "scene/game/objects/door.h"

void CDoor::Create(int, float, float, int) {}
