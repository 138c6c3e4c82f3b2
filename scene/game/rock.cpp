/*
 * Create takes a position and a number and makes nothing.
 */
#include "scene/game/rock.h"

void CRock::Create(float, float, int) {}
