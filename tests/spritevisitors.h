#pragma once

#include "system/sprite/spritevisitor.h"

// A visitor that draws nothing; tests override the operations they watch.
class CIgnoreVisitor : public CSpriteVisitor {
public:
	void DrawMesh(CMeshPrm*) override {}
	void DrawMapQuad(CQuadPrm*) override {}
	void DrawMapSprite(CMapSpritePrm*) override {}
	void DrawQuad(CQuadPrm*) override {}
	void DrawSprite(CSpritePrm*) override {}
};
