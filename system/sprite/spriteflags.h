#pragma once

#include <cstdint>

// Flag word of every draw record.
constexpr uint32_t SPR_HIDE = 0x1;
constexpr uint32_t SPR_ADD = 0x2;
constexpr uint32_t SPR_ALPHA = 0x8;
constexpr uint32_t SPR_SUB = 0x10;
constexpr uint32_t SPR_COLOR = 0x20;
constexpr uint32_t SPR_MODULATE = 0x40;
constexpr uint32_t SPR_FLIPX = 0x80;
constexpr uint32_t SPR_FLIPY = 0x100;
// Quads only: an outline picture over the rectangle of corners 0 and 2, its
// edges kept pixel for pixel at any size (outline boxes).
constexpr uint32_t SPR_FRAME = 0x200;
constexpr uint32_t SPR_PAL8 = 0x80000000u;
