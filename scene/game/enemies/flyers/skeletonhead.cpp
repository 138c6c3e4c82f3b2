#include "scene/game/enemies/flyers/skeletonhead.h"

void CSkeletonHead::Create(float, float, const char*) {}
