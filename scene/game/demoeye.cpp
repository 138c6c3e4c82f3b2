/*
 * Has no effect when CDemoEye::Create is called, even repeatedly.
 */
#include "scene/game/demoeye.h"

void CDemoEye::Create(float, float, int) {}
