/*
 * Fallback accept that asserts, since a drawn sprite must override it.
 */
#include "system/sprite/sprite.h"

#include "system/gosassert.h"

void CSprite::accept(CSpriteVisitor*)
{
	GOS_ASSERT(!" accept()を定義していないスプライトが存在します");
}
