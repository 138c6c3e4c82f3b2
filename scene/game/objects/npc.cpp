/*
 * Create leaves its arguments unread and returns without a result.
 */
#include "scene/game/objects/npc.h"

void CNpc::Create(int, float, float, const char*, int, int) {}
