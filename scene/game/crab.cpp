/*
 * Ends CCrab::Create immediately, with no member written and nothing created.
 */
#include "scene/game/crab.h"

void CCrab::Create(float, float, const char*) {}
