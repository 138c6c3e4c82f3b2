#pragma once

#include <cstdint>

#include "libimgp/xfu/structset.h"

constexpr int MATERIAL_NAME_SZ = 25;
constexpr int MATERIAL_TEXT_SZ = 128;

struct MaterialColour {
	float r, g, b;  // 0 to 1
	float a;        // not read
};

// A material over a range of a mesh's vertices.
class CMaterial {
public:
	// Clears the values, the range and both texts; the colours stay unset.
	CMaterial();
	virtual ~CMaterial() {}
	CMaterial(const CMaterial&) = default;
	CMaterial& operator=(const CMaterial&) = default;

	MaterialColour colour[4];  // colour 0 is the one lighting uses
	uint32_t nValue0;
	int32_t nFirstVertex;
	int32_t nVertexNum;
	uint32_t nValue1;
	uint32_t nValue2;
	char name[MATERIAL_NAME_SZ];
	char text[MATERIAL_TEXT_SZ];
	uint32_t nValue3;
};

typedef StructSet<CMaterial> MaterialSet;

// Material files. A load returns 1 and replaces the materials; a file that
// cannot be opened, has no material or is damaged returns 0 and leaves them as
// they were. Both texts are ended within their fields. A save returns 1 when
// the whole file was written; the bytes that hold no data are written as 0.
int LoadMaterialSet(MaterialSet* pSet, const char* pPath);
int SaveMaterialSet(const MaterialSet& cSet, const char* pPath);
