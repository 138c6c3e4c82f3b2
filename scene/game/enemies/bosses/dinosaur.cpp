#include "scene/game/enemies/bosses/dinosaur.h"

void CDinosaur::Create(float, float, const char*) {}
