#pragma once

#include "system/sprite/spriteprm.h"

// The drawing operations a drawable asks for, one per kind of record.
class CSpriteVisitor {
public:
	virtual ~CSpriteVisitor() {}
	virtual void DrawMesh(CMeshPrm* pPrm) = 0;
	virtual void DrawMapQuad(CQuadPrm* pPrm) = 0;
	virtual void DrawMapSprite(CMapSpritePrm* pPrm) = 0;
	virtual void DrawQuad(CQuadPrm* pPrm) = 0;
	virtual void DrawSprite(CSpritePrm* pPrm) = 0;
};
