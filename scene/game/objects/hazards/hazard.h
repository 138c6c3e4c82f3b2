#pragma once

#include <cstdint>

#include "scene/game/map/hitarea.h"

// What the sliding and piston blocks, the fire bars and the rolling boulders
// share: a body the hero is hurt by and cannot harm, and their turns.

// A hard body: the hero's body is hurt by it, its attacks only ring on it.
constexpr uint32_t HAZARD_BODY_KIND = HITKIND_HARD;
// The same, heavy: it knocks the hero far.
constexpr uint32_t HAZARD_HEAVY_KIND = HITKIND_HEAVY | HITKIND_HARD;

// Down and up, left and right swap; any other direction stays.
int32_t ReverseDir(int32_t nDir);
// SE_CLINK in the frame an attack of the hero strikes the area.
void RingWhenStruck(const CHitArea& cArea);
// The area on the rectangle with the kinds, in the group.
void RegisterHazardArea(CHitArea* pArea, float x, float y, float w, float h, uint32_t nKind, int32_t nGroup);
