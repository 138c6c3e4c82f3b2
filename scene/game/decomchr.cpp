/*
 * Discards the string and nine integers passed to CDecoMchr::Create.
 */
#include "scene/game/decomchr.h"

void CDecoMchr::Create(const char*, int, int, int, int, int, int, int, int, int) {}
