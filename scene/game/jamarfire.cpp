/*
 * Both creation functions ignore their arguments and make nothing.
 */
#include "scene/game/jamarfire.h"

void CJamarFire::Create(float, float, int, float) {}

void CJamarFire::CreateRot(float, float, float, float) {}
