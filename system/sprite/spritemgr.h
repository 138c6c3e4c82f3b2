#pragma once

#include <cstddef>
#include <cstdint>

#include "system/gosassert.h"
#include "system/memory/mcb.h"
#include "system/memory/nodepool.h"
#include "system/memory/structentrytable.h"
#include "system/sprite/sprite.h"

// A node of the sprite pool: one drawable is built in its work area.
struct ResourceSprite {
	ResourceSprite* next;
	ResourceSprite* prev;  // always NULL
	void* pWork;
};

constexpr int SPRITE_LAYER_MAX = 17;

// The drawables of one process: a pool of nodes with work areas and the draw
// layers 0 to 16, each drawn in registration order.
class CSpriteMgr : public CNodePool<ResourceSprite> {
public:
	CSpriteMgr() : RESOURCESPRITE_WORKSIZE(0) {}

	void Init(uint16_t nCount, uint16_t nWorkSize, CMcb* pMcb);

	// Builds a T in a free node's work area: in no layer, record at its defaults.
	template <class T>
	T* Create()
	{
		ResourceSprite* pRsSpr = PopNode();
		if (!pRsSpr) {
			GOS_ASSERT(!"スプライトプールが空！");
			return nullptr;
		}
		const size_t szT = sizeof(T);
		if (!GOS_VERIFY(szT<= RESOURCESPRITE_WORKSIZE)) {
			PushNode(pRsSpr);
			return nullptr;
		}
		T* pSpr = new (pRsSpr->pWork) T();
		pSpr->pNode = pRsSpr;
		return pSpr;
	}

	// A layer outside 0..16 is ignored.
	template <class T>
	void Register(T* pSpr, int nLayer)
	{
		cLayers_.Insert(pSpr, nLayer);
	}

	template <class T>
	void Unregister(T* pSpr)
	{
		cLayers_.Remove(pSpr);
	}

	// Unregisters, destroys and gives the node back; a released drawable
	// (no node) is left alone.
	template <class T>
	void Release(T* pSpr)
	{
		ReleaseSprite(pSpr);
	}

	void DrawLayer(CSpriteVisitor* pVisitor, int nLayer);

	uint16_t RESOURCESPRITE_WORKSIZE;  // bytes of every node's work area

private:
	void ReleaseSprite(CSprite* pSpr);

	CStructEntryTable<CSprite, SPRITE_LAYER_MAX> cLayers_;
};
