#pragma once

#include <cstdint>

#include "system/sprite/sprite.h"

// Screen sprites of the front-end scenes and the options window: rectangles
// of a texture bank, made in the current process.

// A rectangle of the bank at x, y, registered in the layer; hidden unless bShown.
CScreenSprite* CreateSceneSprite(uint8_t nBank, uint16_t u, uint16_t v, uint16_t w, uint16_t h, int16_t x,
	int16_t y, int nLayer, bool bShown = true);
void ShowSceneSprite(CScreenSprite* pSpr, bool bShown);
bool IsSceneSpriteShown(const CScreenSprite* pSpr);
