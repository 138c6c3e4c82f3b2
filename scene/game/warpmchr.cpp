/*
 * Create takes ten integers and returns without touching any state.
 */
#include "scene/game/warpmchr.h"

void CWarpMchr::Create(int, int, int, int, int, int, int, int, int, int) {}
