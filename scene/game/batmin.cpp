/*
 * Ignores the arguments of CBatMin::Create and leaves the object unchanged.
 */
#include "scene/game/batmin.h"

void CBatMin::Create(float, float, const char*, int) {}
