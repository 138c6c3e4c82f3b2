#include "system/sprite/spritemgr.h"

void CSpriteMgr::Init(uint16_t nCount, uint16_t nWorkSize, CMcb* pMcb)
{
	RESOURCESPRITE_WORKSIZE = nWorkSize;
	CNodePool<ResourceSprite>::Init(nCount, pMcb);
	for (uint16_t i = 0; i < nNodeCount_; i++) {
		pNodes_[i].pWork = pMcb->Alloc(nWorkSize);
		if (!pNodes_[i].pWork) {
			// Out of memory (the pool reported it): no node is given out.
			while (PopNode()) {}
			break;
		}
	}
	cLayers_.Init();
}

void CSpriteMgr::ReleaseSprite(CSprite* pSpr)
{
	if (!pSpr || !pSpr->pNode) return;
	Unregister(pSpr);
	// Still linked: the layer is being walked and refused the change.
	if (pSpr->prev) return;
	ResourceSprite* pRsSpr = pSpr->pNode;
	void* pStorage = pSpr;
	delete pSpr;
	// The work area keeps an empty sprite, so a second release finds no node.
	new (pStorage) CSprite();
	PushNode(pRsSpr);
}

void CSpriteMgr::DrawLayer(CSpriteVisitor* pVisitor, int nLayer)
{
	CStructEntryTable<CSprite, SPRITE_LAYER_MAX>::Iterator cIt;
	for (CSprite* pSpr = cIt.Begin(&cLayers_, nLayer); pSpr; pSpr = cIt.Next())
		pSpr->accept(pVisitor);
	cIt.End();
}
