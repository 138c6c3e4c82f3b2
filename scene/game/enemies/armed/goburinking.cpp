#include "scene/game/enemies/armed/goburinking.h"

void CGoburinKing::Create(float, float, const char*) {}
