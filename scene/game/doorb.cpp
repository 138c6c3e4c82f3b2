/*
 * Accepts five arguments in CDoorB::Create and uses none of them.
 */
#include "scene/game/doorb.h"

void CDoorB::Create(int, float, float, int, int) {}
