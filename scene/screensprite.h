#pragma once

#include <cstdint>

#include "scene/framecell.h"

class CScreenSprite;

// A screen sprite as it starts: position, picture and flags.
struct ScreenSpriteDef {
	int16_t x, y;
	FrameCell cell;
	uint32_t flags;
};

// One screen sprite per definition in the current process, registered on the
// layer: all of them, or none and false when the process runs out (reported).
bool CreateScreenSprites(const ScreenSpriteDef* pDefs, CScreenSprite** ppSprites, int nCount, int nLayer);
// Unregisters and releases them in the current process; the pointers become null.
void ReleaseScreenSprites(CScreenSprite** ppSprites, int nCount);
