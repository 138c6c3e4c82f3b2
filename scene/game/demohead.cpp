/*
 * Leaves the CDemohead object untouched by Create and its arguments unread.
 */
#include "scene/game/demohead.h"

void CDemohead::Create(int, float, float, const char*) {}
