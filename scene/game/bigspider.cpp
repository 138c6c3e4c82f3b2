/*
 * Gives CBigSpider::Create an empty body, so both floats are ignored.
 */
#include "scene/game/bigspider.h"

void CBigSpider::Create(float, float) {}
