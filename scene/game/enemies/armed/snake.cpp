#include "scene/game/enemies/armed/snake.h"

void CSnake::Create(float, float, const char*) {}
