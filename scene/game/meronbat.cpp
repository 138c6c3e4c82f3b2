/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/meronbat.h"

void CMeronBat::Create(float, float, const char*) {}
