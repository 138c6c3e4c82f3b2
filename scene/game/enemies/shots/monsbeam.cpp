#include "scene/game/enemies/shots/monsbeam.h"

void CArrowMT::Create(int16_t, int16_t, int) {}

CBoomerangMT* CBoomerangMT::Create(int16_t, int16_t, int, int16_t*, int16_t*, uint8_t*) { return nullptr; }

void CRockFall::Create(float, float, int) {}

void CSlimFall::Create(float, float, int) {}
