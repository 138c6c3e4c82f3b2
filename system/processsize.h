#pragma once

#include <cstdint>

#include "system/sprite/sprite.h"

// Pool and work sizes of the kernel's processes. Native pointers make task
// blocks and drawables larger than on a 32-bit build, so the sprite work sizes
// are grown to hold the drawables each process makes.
struct ProcessSize {
	uint32_t nPoolBytes;
	uint16_t nTcbCount;
	uint16_t nTcbWorkSize;
	uint16_t nSpriteCount;
	uint16_t nSpriteWorkSize;
};

constexpr ProcessSize GLOBAL_SIZE = {28800000, 10, 32, 10, 64};

static_assert(sizeof(CScreenSprite) <= GLOBAL_SIZE.nSpriteWorkSize, "GLOBAL's sprites hold a screen sprite");
