/*
 * Treats a CButterfly::Create call as a no-op for any arguments.
 */
#include "scene/game/butterfly.h"

void CButterfly::Create(float, float, int) {}
