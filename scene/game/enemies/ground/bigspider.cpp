#include "scene/game/enemies/ground/bigspider.h"

void CBigSpider::Create(float, float) {}
