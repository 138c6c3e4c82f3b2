/*
 * Create adds no object at the position it is given.
 */
#include "scene/game/snake.h"

void CSnake::Create(float, float, const char*) {}
