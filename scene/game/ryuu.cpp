/*
 * Create neither reads nor keeps the text it is given.
 */
#include "scene/game/ryuu.h"

void CRyuu::Create(float, float, const char*, int) {}
