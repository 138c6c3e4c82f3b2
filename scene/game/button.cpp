/*
 * Reads neither the string nor the numbers given to CButton::Create.
 */
#include "scene/game/button.h"

void CButton::Create(const char*, float, float, int) {}
