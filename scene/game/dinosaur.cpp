/*
 * Skips all work in CDinosaur::Create, whichever values are passed.
 */
#include "scene/game/dinosaur.h"

void CDinosaur::Create(float, float, const char*) {}
