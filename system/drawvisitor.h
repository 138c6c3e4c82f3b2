#pragma once

#include "system/sprite/spritevisitor.h"

// Draws every record into the current screen image: sprites as keyed blits
// from the texture banks, quads and meshes through the renderer with the
// z-buffer. Map records are shifted by MapB's scroll. It keeps no state.
class CDrawVisitor : public CSpriteVisitor {
public:
	void DrawMesh(CMeshPrm* pPrm) override;
	void DrawMapQuad(CQuadPrm* pPrm) override;
	void DrawMapSprite(CMapSpritePrm* pPrm) override;
	void DrawQuad(CQuadPrm* pPrm) override;
	void DrawSprite(CSpritePrm* pPrm) override;
};
