#include "scene/game/enemies/bosses/godeye.h"

void CGodEye::Create(float, float, int) {}
