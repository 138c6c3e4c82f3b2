#include "scene/game/enemies/flyers/bigbee.h"

void CBigBee::Create(float, float, const char*) {}
