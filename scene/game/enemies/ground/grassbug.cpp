#include "scene/game/enemies/ground/grassbug.h"

void CGrassBug::Create(float, float, const char*, int) {}
