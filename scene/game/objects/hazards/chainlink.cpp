/*
 * Makes the sprite and registers the hit area of one chain link, with the caller keeping both.
 */
#include "scene/game/objects/hazards/chainlink.h"

#include "scene/framecell.h"
#include "scene/game/objects/hazards/hazard.h"
#include "system/sprite/sprite.h"

namespace {

constexpr int CHAIN_LAYER = 8;
constexpr FrameCell CHAIN_LINK_FRAME = {2, 240, 224, 16, 16};

}  // namespace

CMapSprite* CreateChainLinkSprite(float x, float y)
{
	return CreateFrameSprite<CMapSprite>(CHAIN_LINK_FRAME, (int16_t)x, (int16_t)y, 0, CHAIN_LAYER);
}

// The corner is the body's own, so callers add its inset from the sprite.
void RegisterChainBody(CHitArea* pArea, float x, float y)
{
	RegisterHazardArea(pArea, x, y, CHAIN_BODY_SZ, CHAIN_BODY_SZ, HAZARD_BODY_KIND, HITGROUP_MONS);
}
