/*
 * Create does nothing with its position or its text.
 */
#include "scene/game/snakeeye.h"

void CSnakeEye::Create(float, float, const char*) {}
