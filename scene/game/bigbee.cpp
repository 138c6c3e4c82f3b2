/*
 * Returns from CBigBee::Create at once, with its arguments unread.
 */
#include "scene/game/bigbee.h"

void CBigBee::Create(float, float, const char*) {}
