/*
 * Create takes four arguments and returns without touching any state.
 */
#include "scene/game/witch.h"

void CWitch::Create(int, float, float, const char*) {}
