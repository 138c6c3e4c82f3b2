#pragma once

#include <vector>

#include "system/sprite/spriteprm.h"
#include "system/sprite/spritevisitor.h"

// The layer of the actors' shadows.
constexpr int SHADOW_LAYER = 10;

// A visitor that draws nothing; tests override the operations they watch.
class CIgnoreVisitor : public CSpriteVisitor {
public:
	void DrawMesh(CMeshPrm*) override {}
	void DrawMapQuad(CQuadPrm*) override {}
	void DrawMapSprite(CMapSpritePrm*) override {}
	void DrawQuad(CQuadPrm*) override {}
	void DrawSprite(CSpritePrm*) override {}
};

// The records a layer hands to the visitor, in order.
class CRecordVisitor : public CIgnoreVisitor {
public:
	void DrawSprite(CSpritePrm* p) override { sprites.push_back(*p); }
	void DrawQuad(CQuadPrm* p) override { quads.push_back(*p); }
	void DrawMapQuad(CQuadPrm* p) override { mapQuads.push_back(*p); }

	std::vector<CSpritePrm> sprites;
	std::vector<CQuadPrm> quads;
	std::vector<CQuadPrm> mapQuads;
};

// The draw records of one layer, in drawing order.
class CLayerRecords : public CIgnoreVisitor {
public:
	void DrawMapSprite(CMapSpritePrm* p) override { mapSprites.push_back(*p); }
	void DrawSprite(CSpritePrm* p) override { sprites.push_back(*p); }
	void DrawMapQuad(CQuadPrm* p) override { mapQuads.push_back(*p); }
	void DrawMesh(CMeshPrm* p) override { meshes.push_back(*p); }

	std::vector<CMapSpritePrm> mapSprites;
	std::vector<CSpritePrm> sprites;
	std::vector<CQuadPrm> mapQuads;
	std::vector<CMeshPrm> meshes;
};
