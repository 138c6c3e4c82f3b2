/*
 * Create takes only a position and leaves nothing there.
 */
#include "scene/game/spider.h"

void CSpider::Create(float, float) {}
