#pragma once

#include <cstdint>

#include "libimgp/mat44.h"
#include "libimgp/xfu/mesh.h"

// A ribbon through a chain of points that turns its face to the camera; white
// fading to transparent from the first point to the last.
class CXBillboardBeam {
public:
	CXBillboardBeam() : nNumPoint_(0), pPoints(nullptr), width(0) {}

	// n points up the y axis, 0.2 apart, from the current pool; then Build.
	int Create(int32_t n);
	// The ribbon's mesh over the first nNumP points: two vertices per point
	// and two faces per segment.
	int Build(Mesh* pMesh, int32_t nNumP);
	void SetPoint(int32_t no, const Vec3& point);
	// Turns the ribbon toward the eye of view matrix m; only positions change.
	void Update(Mat44 m);

	Mesh mesh;
	int32_t nNumPoint_;
	Vec3* pPoints;
	float width;  // half the ribbon's width
};
