/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/npc.h"

void CNpc::Create(int, float, float, const char*, int, int) {}
