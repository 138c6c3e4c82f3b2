#pragma once

#include <cstdint>

#include "libimgp/mat44.h"

struct Vertex;

// Corners are walked as 16-bit values; a corner beyond them rejects the triangle.
constexpr int32_t GUARD_MIN = -32768;
constexpr int32_t GUARD_MAX = 32767;

// What a mesh's vertices are projected with: camera space, then the
// screen's centre, the texture's size and the depth bias.
struct MeshView {
	Mat44Columns toCamera;
	Mat44Columns toScreen;
	int32_t nCenterX, nCenterY;
	float fTexW, fTexH;
	int32_t nDepthBias;
};

// A mesh's vertices as the screen sees them, an array a field, nMax entries
// each: camera x and y, x not a number for a vertex off the screen (between
// the planes and inside the guard band is on it: a face with a corner off it
// then never faces the camera); whether its corner can be walked (on the
// screen, and its depth fits the z-buffer); and that corner as the edge walk
// reads it (x, y, u and v as 16-bit values, depth x 65535 with the bias, the
// colour word), set only where walkable.
struct MeshLanes {
	float* pCamX;
	float* pCamY;
	int32_t* pWalkable;
	int32_t *pX, *pY, *pU, *pV, *pZ;
	uint32_t* pColour;
};
constexpr int32_t MESH_LANE_FIELDS = 9;
// Entries an array of MeshLanes is rounded up to, so that whole lanes can be stored.
constexpr int32_t MESH_LANE_STEP = 16;

// MeshLanes over a block of MESH_LANE_FIELDS x nMax 32-bit values; nMax a
// multiple of MESH_LANE_STEP.
MeshLanes MeshLanesIn(void* pBlock, int32_t nMax);

#if defined(__x86_64__)
// Every one of the n vertices, 16 at a time, with the plain projection's
// float operations in its order (AVX-512).
void ProjectMeshLanesAvx512(const Vertex* pVertices, int32_t n, const MeshView& view, MeshLanes* pOut);
// Of the nCount (1 to 16) faces from pIndices on, over the n > 0 tabled
// vertices, those whose indices are in the table, whose corners run
// clockwise on the screen and all lie on it: a bit a face.
uint32_t FaceLanesAvx512(const uint16_t* pIndices, int32_t nCount, int32_t n, const MeshLanes& lanes);
#endif
