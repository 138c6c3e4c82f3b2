/*
 * Takes a drawable out of its layer first, then gives it back to the sprite manager of the process
 * in context.
 */
#include "scene/framecell.h"

#include "system/sprite/sprite.h"

namespace {

CSpriteMgr& SpriteMgr()
{
	return GOS.GetContext()->cSpriteMgr;
}

}  // namespace

void ReleaseMapSprite(CMapSprite* pSprite)
{
	if (!pSprite) return;
	SpriteMgr().Unregister(pSprite);
	SpriteMgr().Release(pSprite);
}

void ReleaseMapQuad(CMapQuad* pQuad)
{
	if (!pQuad) return;
	SpriteMgr().Unregister(pQuad);
	SpriteMgr().Release(pQuad);
}
