/*
 * Create ignores its ten arguments and leaves no object behind.
 */
#include "scene/game/objects/warpmchr.h"

void CWarpMchr::Create(int, int, int, int, int, int, int, int, int, int) {}
