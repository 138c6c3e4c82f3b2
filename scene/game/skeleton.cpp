/*
 * Create makes no body and does not touch its arguments.
 */
#include "scene/game/skeleton.h"

void CSkeletonBody::Create(float, float, const char*) {}
