#include "scene/game/enemies/bosses/box3d.h"

void CBox3D::Create(float, float, const char*) {}
