/*
 * Takes a position and an option and does nothing with them.
 */
#include "scene/game/objects/rock.h"

void CRock::Create(float, float, int) {}
