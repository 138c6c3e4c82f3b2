/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/objects/butterfly.h"

void CButterfly::Create(float, float, int) {}
