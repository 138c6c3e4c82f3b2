/*
 * Create ignores its position and string and makes nothing.
 */
#include "scene/game/maimai.h"

void CMaimai::Create(float, float, const char*) {}
