#pragma once

#include <vector>

#include "system/sprite/spriteprm.h"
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

// The map quads a layer draws, in order.
class CMapQuadRecords : public CIgnoreVisitor {
public:
	void DrawMapQuad(CQuadPrm* p) override { quads.push_back(*p); }
	std::vector<CQuadPrm> quads;
};
