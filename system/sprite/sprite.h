#pragma once

#include <cstddef>

#include "system/sprite/spriteprm.h"
#include "system/sprite/spritevisitor.h"

struct ResourceSprite;

// Base of every drawable. A drawable is built in the work area of a sprite
// node and never frees memory: its deallocation does nothing.
class CSprite {
public:
	CSprite() : next(nullptr), prev(nullptr), pNode(nullptr) {}
	virtual ~CSprite() {}
	CSprite(const CSprite&) = delete;
	CSprite& operator=(const CSprite&) = delete;

	virtual void accept(CSpriteVisitor* pVisitor);

	static void* operator new(size_t, void* pWork) { return pWork; }
	static void operator delete(void*) {}

	CSprite* next;  // layer links
	CSprite* prev;  // NULL when in no layer
	ResourceSprite* pNode;  // the node whose work area holds this drawable
};

// A drawable that hands its record to one visitor operation.
template <class TPrm, void (CSpriteVisitor::*DRAW)(TPrm*)>
class CDrawable : public CSprite {
public:
	void accept(CSpriteVisitor* pVisitor) override { (pVisitor->*DRAW)(&cPrm); }
	TPrm cPrm;
};

class CScreenSprite : public CDrawable<CSpritePrm, &CSpriteVisitor::DrawSprite> {};
class CMapSprite : public CDrawable<CMapSpritePrm, &CSpriteVisitor::DrawMapSprite> {};
class CScreenQuad : public CDrawable<CQuadPrm, &CSpriteVisitor::DrawQuad> {};
class CMapQuad : public CDrawable<CQuadPrm, &CSpriteVisitor::DrawMapQuad> {};
class CMeshSprite : public CDrawable<CMeshPrm, &CSpriteVisitor::DrawMesh> {};
