/*
 * Runs no creation steps in CDragon::Create, so the object keeps its state.
 */
#include "scene/game/dragon.h"

void CDragon::Create(float, float, const char*) {}
