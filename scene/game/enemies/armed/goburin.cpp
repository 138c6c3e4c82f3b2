#include "scene/game/enemies/armed/goburin.h"

void CGoburin::Create(int, float, float, const char*, int) {}
