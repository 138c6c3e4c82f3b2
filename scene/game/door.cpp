/*
 * Makes CDoor::Create return at once, with no member of the door set.
 */
#include "scene/game/door.h"

void CDoor::Create(int, float, float, int) {}
