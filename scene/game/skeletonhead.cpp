/*
 * Create makes no head, and the caller gets no result.
 */
#include "scene/game/skeletonhead.h"

void CSkeletonHead::Create(float, float, const char*) {}
