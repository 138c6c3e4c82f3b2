#include "scene/game/enemies/bosses/dragon.h"

void CDragon::Create(float, float, const char*) {}
