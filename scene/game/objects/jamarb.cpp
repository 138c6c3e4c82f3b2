/*
 * A call to Create reads no argument and changes no state.
 */
#include "scene/game/objects/jamarb.h"

void CJamarB::Create(float, float, int) {}
