/*
 * Create treats every value of its leading number alike, making nothing.
 */
#include "scene/game/soldier.h"

void CSoldier::Create(int, float, float, const char*) {}
