/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/objects/breakmchr.h"

void CBreakMchr::Create(int, int, int) {}
