#include "scene/game/enemies/ground/spider.h"

void CSpider::Create(float, float) {}
