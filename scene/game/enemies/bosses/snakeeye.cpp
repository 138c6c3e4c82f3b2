#include "scene/game/enemies/bosses/snakeeye.h"

void CSnakeEye::Create(float, float, const char*) {}
