/*
 * Does no work in CBlackman::Create; the string is never read.
 */
#include "scene/game/blackman.h"

void CBlackman::Create(float, float, const char*) {}
