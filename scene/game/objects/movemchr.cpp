/*
 * Create takes a name and eight numbers and reads none of them.
 */
#include "scene/game/objects/movemchr.h"

void CMoveMchr::Create(const char*, int, int, int, int, int, int, int, int) {}
