/*
 * Create returns at once, and the text pointer is not followed.
 */
#include "scene/game/slimking.h"

void CSlimKing::Create(float, float, const char*) {}
