/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/mushroom.h"

void CMushroom::Create(float, float, const char*) {}
