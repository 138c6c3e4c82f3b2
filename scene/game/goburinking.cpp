/*
 * A creation call that ignores its position and string and makes nothing.
 */
#include "scene/game/goburinking.h"

void CGoburinKing::Create(float, float, const char*) {}
