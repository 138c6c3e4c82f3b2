#pragma once

#include <cstdint>

#include "libimgp/mat44.h"

// Draw records: what the drawables hand to the visitor. Colours are
// 0xWWRRGGBB, WW the weight of the colour.

// A rectangle of a texture bank at a screen position.
struct CSpritePrm {
	int16_t x, y;
	uint8_t bank;
	uint16_t u, v, w, h;
	uint32_t color;
	uint8_t alpha;
	uint32_t flags;

	CSpritePrm() : bank(0), color(0x00FFFFFF), alpha(255), flags(0) {}
};

// A rectangle of a texture bank at a map position, shifted by (ox, oy).
struct CMapSpritePrm {
	int16_t x, y;
	int16_t ox, oy;
	uint8_t bank;
	uint16_t u, v, w, h;
	uint32_t color;
	uint8_t alpha;
	uint32_t flags;

	CMapSpritePrm() : ox(0), oy(0), bank(0), color(0x00FFFFFF), alpha(255), flags(0) {}
};

// A textured quad drawn as the triangles (0, 1, 2) and (0, 2, 3); a r g b are
// the corner colours, a the weight over the texel.
struct CQuadPrm {
	int16_t x[4], y[4];
	float z[4];
	uint8_t bank;
	uint16_t u[4], v[4];
	int32_t a[4], r[4], g[4], b[4];
	uint8_t alpha;
	uint32_t flags;

	CQuadPrm() : bank(0), alpha(255), flags(0) {}
};

// A mesh of a mesh bank placed by a world matrix.
struct CMeshPrm {
	Mat44 world;
	uint8_t meshBank;
	uint8_t meshIndex;
	uint8_t texBank;
	uint32_t color;
	uint8_t alpha;
	uint32_t flags;

	CMeshPrm() : meshIndex(0), texBank(0), color(0x00FFFFFF), alpha(255), flags(0) {}

	// pModel: mesh bank, mesh index, texture bank.
	void SetModel(const uint8_t* pModel)
	{
		meshBank = pModel[0];
		meshIndex = pModel[1];
		texBank = pModel[2];
	}
};
