#include "scene/game/enemies/flyers/wasp.h"

void CWasp::Create(float, float, const char*, int) {}
