#include "scene/game/enemies/ground/slim.h"

void CSlim::Create(float, float) {}

void CSlimMid::Create(float, float) {}

void CSlimMin::Create(float, float) {}

void CSlimHisomo::Create(float, float) {}
