/*
 * Builds a ribbon mesh along a chain of points and turns it to the viewer. Create lays out the
 * points and calls Build, which sets colours, texture coordinates and faces once. SetPoint moves
 * only the chain; the mesh follows at the next Update.
 */
#include "libimgp/xfu/xbillboardbeam.h"

#include "libimgp/xfu/xcore.h"

namespace {
constexpr float POINT_SPACING = 0.2f;
constexpr float BUILD_HALF_WIDTH = 0.25f;
constexpr int32_t BEAM_POINT_MAX = 32768;  // two vertices each under 16-bit indices

Vec3 Between(const Vec3& from, const Vec3& to)
{
	Vec3 d;
	return Vec3Unit(*Vec3Sub(&d, &to, &from));
}
}

int CXBillboardBeam::Create(int32_t n)
{
	// Point 32767 owns vertices 65534 and 65535, the last a 16-bit index can reach.
	if (!GOS_VERIFY(n <= BEAM_POINT_MAX)) return 0;
	pPoints = ModelNewArray<Vec3>(n);
	nNumPoint_ = pPoints ? n : 0;
	width = 0.5f;
	if (!pPoints) return 0;
	for (int32_t i = 0; i < n; ++i) pPoints[i] = Vec3(0, POINT_SPACING * i, 0);
	return Build(&mesh, n);
}

int CXBillboardBeam::Build(Mesh* pMesh, int32_t nNumP)
{
	GOS_ASSERT(nNumP >= 2);
	GOS_ASSERT(nNumP <= nNumPoint_);
	// At least two points also keeps the division by nNumP - 1 below away from zero.
	if (nNumP < 2 || nNumP > nNumPoint_ || !pMesh->Create(2 * nNumP, 2 * nNumP - 2)) return 0;
	for (int32_t i = 0; i < nNumP; ++i) {
		const float t = (float)i / (float)(nNumP - 1);
		// Alpha sits in the top byte: of three points, the first gets 255, the middle 127 (127.5
		// cut) and the last 0.
		const uint32_t nColour = (uint32_t)(int)((1 - t) * 255) << 24 | 0x00FFFFFF;
		for (int k = 0; k < 2; ++k) {
			Vertex& v = pMesh->pVertices[2 * i + k];
			v.x = pPoints[i].x + (k ? BUILD_HALF_WIDTH : -BUILD_HALF_WIDTH);
			v.y = pPoints[i].y;
			v.z = pPoints[i].z;
			v.u = (float)k;
			v.v = t;
			v.colour = nColour;
		}
	}
	for (int32_t i = 0; i + 1 < nNumP; ++i) {
		const uint16_t a = (uint16_t)(2 * i);
		// Segment 0 gives faces 0, 3, 1 and 0, 2, 3, which share the edge 0-3 and wind the same
		// way.
		const uint16_t faces[6] = {a, (uint16_t)(a + 3), (uint16_t)(a + 1), a, (uint16_t)(a + 2), (uint16_t)(a + 3)};
		for (int k = 0; k < 6; ++k) pMesh->pIndices[6 * i + k] = faces[k];
	}
	return 1;
}

void CXBillboardBeam::SetPoint(int32_t no, const Vec3& point)
{
	if (GOS_VERIFY(no<nNumPoint_) && no >= 0) pPoints[no] = point;
}

// Expects the translation in column 3, unlike the bone matrices, which keep it in row 3.
void CXBillboardBeam::Update(Mat44 m)
{
	if (nNumPoint_ < 2 || mesh.nVerticesNum < 2 * nNumPoint_) return;
	// The eye of a view matrix [R | t] is -R^T t.
	const Vec3 eye(-(m.m[0][0] * m.m[0][3] + m.m[1][0] * m.m[1][3] + m.m[2][0] * m.m[2][3]),
		-(m.m[0][1] * m.m[0][3] + m.m[1][1] * m.m[1][3] + m.m[2][1] * m.m[2][3]),
		-(m.m[0][2] * m.m[0][3] + m.m[1][2] * m.m[1][3] + m.m[2][2] * m.m[2][3]));
	for (int32_t i = 0; i < nNumPoint_; ++i) {
		const Vec3& p = pPoints[i];
		const Vec3 a = Between(p, eye);
		// The direction runs from the previous point to the next; an end point stands in for its
		// missing neighbour.
		const Vec3 b = Between(pPoints[i > 0 ? i - 1 : 0], pPoints[i + 1 < nNumPoint_ ? i + 1 : i]);
		Vec3 c, side;
		Vec3Scale(&side, Vec3Cross(&c, &a, &b), width);
		Vertex& v0 = mesh.pVertices[2 * i];
		Vertex& v1 = mesh.pVertices[2 * i + 1];
		v0.x = p.x + side.x, v0.y = p.y + side.y, v0.z = p.z + side.z;
		v1.x = p.x - side.x, v1.y = p.y - side.y, v1.z = p.z - side.z;
	}
}
