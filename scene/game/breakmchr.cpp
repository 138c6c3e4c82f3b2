/*
 * Takes three integers in CBreakMchr::Create and does nothing with them.
 */
#include "scene/game/breakmchr.h"

void CBreakMchr::Create(int, int, int) {}
