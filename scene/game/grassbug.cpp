/*
 * A creation call that ignores its four arguments and makes nothing.
 */
#include "scene/game/grassbug.h"

void CGrassBug::Create(float, float, const char*, int) {}
