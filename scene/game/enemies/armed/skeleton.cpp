#include "scene/game/enemies/armed/skeleton.h"

void CSkeletonBody::Create(float, float, const char*) {}
