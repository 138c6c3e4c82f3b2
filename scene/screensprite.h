#pragma once

#include <cstdint>

class CScreenSprite;

// A picture of a texture bank.
struct SpriteRect {
	uint8_t bank;
	uint16_t u, v, w, h;
};

// A screen sprite as it starts: position, picture and flags.
struct ScreenSpriteDef {
	int16_t x, y;
	SpriteRect rect;
	uint32_t flags;
};

// One screen sprite per definition in the current process, registered on the
// layer: all of them, or none and false when the process runs out (reported).
bool CreateScreenSprites(const ScreenSpriteDef* pDefs, CScreenSprite** ppSprites, int nCount, int nLayer);
// Unregisters and releases them in the current process; the pointers become null.
void ReleaseScreenSprites(CScreenSprite** ppSprites, int nCount);

void SetSpriteRect(CScreenSprite* pSpr, const SpriteRect& rect);
void SetSpriteHidden(CScreenSprite* pSpr, bool bHidden);
