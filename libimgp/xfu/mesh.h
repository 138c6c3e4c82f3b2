#pragma once

#include <cstdint>

#include "libimgp/xfu/structset.h"

// One vertex of a mesh; also its 36-byte file form, field by field.
struct Vertex {
	float x, y, z;
	float nx, ny, nz;
	uint32_t colour;  // 0xAARRGGBB
	float u, v;       // 0..1 spans the texture
};
static_assert(sizeof(Vertex) == 36, "a vertex is nine 32-bit fields");

// Triangles over a vertex array: three vertex indices per face, in drawing order.
class Mesh {
public:
	Mesh() : nVerticesNum(0), pVertices(nullptr), nFacesNum(0), pIndices(nullptr) {}
	~Mesh() {}

	// Takes both arrays from the current pool, contents unset; arrays held
	// before are not given back. 0 and an empty mesh when the pool has no room.
	int Create(int32_t nVertices, int32_t nFaces);
	int32_t GetIndexNum() const { return nFacesNum * 3; }
	// Creates pDst with src's counts and copies every vertex and index.
	static int Copy(Mesh* pDst, const Mesh& src);
	// Gives both arrays back to the current pool; the mesh is empty after.
	void Release();

	int32_t nVerticesNum;
	Vertex* pVertices;
	int32_t nFacesNum;
	uint16_t* pIndices;
};

typedef StructSet<Mesh> MeshSet;

// Gives every mesh's arrays and then the set's block back to the current pool.
void ReleaseMeshSet(MeshSet* pSet);
// Creates pDst with as many meshes as cSrc and copies each; returns the count.
int CopyMeshSet(MeshSet* pDst, const MeshSet& cSrc);

// ".mfu" mesh files. A load returns 1 and replaces the set's meshes; a file
// that cannot be opened or is damaged returns 0 and leaves the set as it was.
// A save returns 1 when the whole file was written.
int LoadMeshFile(MeshSet* pSet, const char* pPath);
int SaveMeshFile(const MeshSet& cSet, const char* pPath);
