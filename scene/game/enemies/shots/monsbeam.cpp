#include "scene/game/enemies/shots/monsbeam.h"

void monsbeam::CMagic::Create(int16_t, int16_t, int, int) {}

void CFire::Create(float, float, float, float) {}

void CStone::Create(float, float, float, float) {}

void CStoneB::Create(float, float, float, float, float) {}

void CArrowMT::Create(int16_t, int16_t, int) {}

CBoomerangMT* CBoomerangMT::Create(int16_t, int16_t, int, int16_t*, int16_t*, uint8_t*) { return nullptr; }

void CRockFall::Create(float, float, int) {}

void CSlimFall::Create(float, float, int) {}
