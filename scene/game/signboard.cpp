/*
 * Create returns without placing a sign or keeping its text.
 */
#include "scene/game/signboard.h"

void CSignboard::Create(float, float, const char*, int) {}
