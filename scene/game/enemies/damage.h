#pragma once

#include <cstdint>

// The damage an enemy takes from the attack kinds that touched its body:
// 1, or the sword level for the sword, doubled during the hero's jump attack.
// Each gives the hit points left.
int32_t CalcMonsDamage(int32_t nHp, uint32_t nKinds);
// 3 more from an arrow.
int32_t CalcMonsDamageArrowWeak(int32_t nHp, uint32_t nKinds);
// 3 more from fire.
int32_t CalcMonsDamageFireWeak(int32_t nHp, uint32_t nKinds);
