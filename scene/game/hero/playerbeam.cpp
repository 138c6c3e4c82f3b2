#include "scene/game/hero/playerbeam.h"

void playerbeam::CBeam::Create(int16_t, int16_t, int) {}

void playerbeam::CMagic::Create(int16_t, int16_t, int) {}

void CArrow::Create(int16_t, int16_t, int, int) {}

void CBoomerang::Create(int16_t, int16_t, int) {}
