#pragma once

#include "scene/game/map/hitarea.h"

class CMapSprite;

// What the jointed chains and the tentacle share: a link's picture of
// 16 x 16 in layer 8 and its hard body of 8 x 8, which hurts the hero among
// the enemies and on which the hero's attacks only ring.

constexpr float CHAIN_BODY_SZ = 8;

// A link's sprite of the current process at (x, y) truncated; null when the sprite pool is empty.
CMapSprite* CreateChainLinkSprite(float x, float y);
// The link's body with its corner at (x, y).
void RegisterChainBody(CHitArea* pArea, float x, float y);
