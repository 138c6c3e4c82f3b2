/*
 * Both creators are empty, so a call changes nothing and reports nothing.
 */
#include "scene/game/objects/jamarfire.h"

void CJamarFire::Create(float, float, int, float) {}

void CJamarFire::CreateRot(float, float, float, float) {}
