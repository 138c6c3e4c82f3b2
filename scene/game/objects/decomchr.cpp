/*
 * Its one method has an empty body, so calling it creates nothing.
 */
#include "scene/game/objects/decomchr.h"

void CDecoMchr::Create(const char*, int, int, int, int, int, int, int, int, int) {}
