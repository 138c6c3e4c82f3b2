/*
 * Creates nothing in CDemoMask::Create; a null string is harmless here.
 */
#include "scene/game/demomask.h"

void CDemoMask::Create(float, float, const char*) {}
