/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/objects/button.h"

void CButton::Create(const char*, float, float, int) {}
