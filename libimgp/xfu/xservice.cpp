/*
 * Works out texture coordinates, colours and positions for the vertices of a Mesh on the CPU, and
 * answers geometric questions such as picking and segment hits. The mesh functions mostly share
 * one path: combine the matrices, or take the light into model space, once, then walk the vertices
 * and overwrite u and v, the colour or the position in place. Functions that take a material range
 * pass it through MaterialRange first, so a range that does not fit cannot index beyond the mesh.
 * No state is kept between calls, so where two calls write the same field the later one wins.
 */
#include "libimgp/xfu/xservice.h"

#include <algorithm>
#include <cmath>

#include "libimgp/xfu/xcore.h"

namespace {
constexpr uint32_t WHITE = 0x00FFFFFF;
constexpr uint32_t OPAQUE = 0xFF000000;
constexpr uint32_t SHADOW_COLOUR = 0x80323232;
constexpr float PROJECTIVE_UV_OFFSET = 0.03f;
constexpr float PROJECTIVE_UV_MAX = 0.9f;
constexpr int SPECULAR_POWER = 5;

Vec3 Position(const Vertex& v)
{
	return Vec3(v.x, v.y, v.z);
}

Vec3 Normal(const Vertex& v)
{
	return Vec3(v.nx, v.ny, v.nz);
}

void SetPosition(Vertex* p, const Vec3& v)
{
	p->x = v.x;
	p->y = v.y;
	p->z = v.z;
}

// The channels are not masked, so each must already be 0 to 255; a larger one would spill into its
// neighbour. Opaque(255, 128, 0) gives 0xFFFF8000.
uint32_t Opaque(int r, int g, int b)
{
	return OPAQUE | (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b;
}

// The light's direction in the model space of world matrix m, length 1.
Vec3 ModelLight(const Mat44& m, const Vec3& light)
{
	// Turning the light back once lets the stored normals be used as they are. Any scale in m
	// would change the light's length, so it is made 1 again.
	Mat44 inverse;
	MatInverse(&inverse, &m);
	return Vec3Unit(MatTransformDirection(inverse, light));
}

bool IsFacing(const Mat44& m, const Vertex& v)
{
	// Only the sign counts, so the turned normal needs no unit length; a normal at right angles to
	// the view still counts as facing.
	return MatTransformDirection(m, Normal(v)).z <= 0;
}

float Diffuse(const Vec3& light, const Vertex& v)
{
	const Vec3 n = Normal(v);
	// A normal turned away from the light gives 0 and not a negative cosine, which the callers
	// that raise this to a power or turn it into a colour rely on.
	return std::max(0.0f, Vec3Dot(&light, &n));
}

// The vertices of a material's range that the mesh has.
void MaterialRange(const Mesh& cMesh, const CMaterial& m, int32_t* pFirst, int32_t* pEnd)
{
	// The sum is formed in 64 bits because first plus count can pass the 32-bit range. With 10
	// vertices, first -2 and count 5 give 0 to 3 (end excluded); first 12 gives end 10, which is
	// raised to 12 and so makes an empty range.
	const int64_t nFirst = std::max<int64_t>(0, m.nFirstVertex);
	const int64_t nEnd = std::min<int64_t>(cMesh.nVerticesNum, (int64_t)m.nFirstVertex + std::max(0, m.nVertexNum));
	*pFirst = (int32_t)nFirst;
	*pEnd = (int32_t)std::max(nFirst, nEnd);
}

uint32_t OpaqueOf(const CMaterial& m)
{
	return Opaque(FloatToByte(m.colour[0].r), FloatToByte(m.colour[0].g), FloatToByte(m.colour[0].b));
}

void FillRange(Mesh* pMesh, const CMaterial& m, uint32_t nColour)
{
	int32_t nFirst, nEnd;
	MaterialRange(*pMesh, m, &nFirst, &nEnd);
	for (int32_t i = nFirst; i < nEnd; ++i) pMesh->pVertices[i].colour = nColour;
}

void EnvMapUV(Mesh* pMesh, const Mat44& m, int32_t nFirst, int32_t nEnd)
{
	for (int32_t i = nFirst; i < nEnd; ++i) {
		Vertex& v = pMesh->pVertices[i];
		const Vec3 n = MatTransformDirection(m, Normal(v));
		// Vertices turned away keep the coordinates they had.
		if (n.z > 0) continue;
		// A unit normal's x and y of -1 to 1 become 0 to 1; a normal straight at the camera lands
		// on the middle, 0.5.
		v.u = (n.x + 1) / 2;
		v.v = (n.y + 1) / 2;
	}
}

// Drops the axis of the normal's largest component.
void To2D(const Vec3& p, int nDrop, float* pX, float* pY)
{
	*pX = nDrop == 0 ? p.y : p.x;
	*pY = nDrop == 2 ? p.y : p.z;
}
}

float AngleBetween(const Vec3& a, const Vec3& b)
{
	// Rounding can push the dot product of two equal unit vectors just past 1, where acos gives
	// NaN.
	return std::acos(std::clamp(Vec3Dot(&a, &b), -1.0f, 1.0f));
}

void PickRay(Vec3* pDirection, Vec3* pOrigin, float x, float y, float fWidth, float fHeight, Mat44 projection,
	Mat44 view)
{
	// Undoes the screen mapping and the projection's scale for a point at view depth 1. The centre
	// of a 640 x 480 screen, (320, 240), gives (0, 0, 1). y is negated because screen rows grow
	// downward. The direction is not made unit length.
	const Vec3 v((2 * x / fWidth - 1) / projection.m[0][0], -(2 * y / fHeight - 1) / projection.m[1][1], 1);
	Mat44 camera;
	// The inverse of the view matrix carries the camera's position in its fourth column, which
	// becomes the ray's origin.
	MatInverse(&camera, &view);
	*pDirection = MatTransformDirection(camera, v);
	*pOrigin = Vec3(camera.m[0][3], camera.m[1][3], camera.m[2][3]);
}

int IntersectTriangle(const Vec3& origin, const Vec3& direction, const Vec3& a, const Vec3& b, const Vec3& c,
	float* pT, float* pU, float* pV)
{
	// Solves origin + t * direction = a + u * e1 + v * e2 with determinants. u and v stay
	// multiplied by fDet through the tests, so the division is made only for a hit.
	Vec3 e1, e2, p, s, q;
	Vec3Sub(&e1, &b, &a);
	Vec3Sub(&e2, &c, &a);
	Vec3Cross(&p, &direction, &e2);
	const float fDet = Vec3Dot(&e1, &p);
	// The determinant is negative for the back of the triangle and near 0 for a ray along its
	// plane; one test turns both away.
	if (fDet < 0.0001f) return 0;
	Vec3Sub(&s, &origin, &a);
	const float u = Vec3Dot(&s, &p);
	if (u < 0 || u > fDet) return 0;
	Vec3Cross(&q, &s, &e1);
	const float v = Vec3Dot(&direction, &q);
	if (v < 0 || u + v > fDet) return 0;
	*pT = Vec3Dot(&e2, &q) / fDet;
	*pU = u / fDet;
	*pV = v / fDet;
	return 1;
}

void ProjectPoint(Vec3* pOut, const Vec3& point, Mat44 world, Mat44 view, Mat44 projection)
{
	const Mat44 m = MatProduct(projection, MatProduct(view, world));
	MatTransformPoint(pOut, &point, &m);
}

void ProjectToUV(float* pU, float* pV, const Vec3& point, Mat44 world, Mat44 view, Mat44 projection)
{
	// Flips y, since device coordinates grow upward and v downward: (-1, 1) becomes (0, 0) and (1,
	// -1) becomes (1, 1).
	Vec3 p;
	ProjectPoint(&p, point, world, view, projection);
	*pU = (p.x + 1) / 2;
	*pV = (1 - p.y) / 2;
}

// The maximum comes first in the argument list; with the two swapped, a box of any size would
// contain nothing.
int PointInBox(const Vec3& max, const Vec3& min, const Vec3& point)
{
	return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y && min.z <= point.z &&
		point.z <= max.z;
}

int RayPlane(Vec3* pOut, const Plane& plane, const Vec3& start, const Vec3& end)
{
	const Vec3 n(plane.a, plane.b, plane.c);
	Vec3 r;
	Vec3Sub(&r, &end, &start);
	const float fDenominator = Vec3Dot(&n, &r);
	if (fDenominator == 0) return 0;
	// f is 0 at start and 1 at end and is not limited, so the point may lie outside the segment.
	// For the plane y = 0, a start at y = 2 and an end at y = -2, f is -2 / -4 = 0.5.
	const float f = -(Vec3Dot(&n, &start) + plane.d) / fDenominator;
	Vec3 step;
	Vec3Add(pOut, &start, Vec3Scale(&step, &r, f));
	return 1;
}

int SegmentQuad(const Vec3& start, const Vec3& end, const Vec3 corners[4], const Plane& plane)
{
	const float fStart = plane.a * start.x + plane.b * start.y + plane.c * start.z + plane.d;
	const float fEnd = plane.a * end.x + plane.b * end.y + plane.c * end.z + plane.d;
	// Ends strictly on the same side cannot cross. After this test the point RayPlane finds lies
	// between them, and a segment lying in the plane is refused there as parallel.
	if ((fStart > 0 && fEnd > 0) || (fStart < 0 && fEnd < 0)) return 0;
	Vec3 hit;
	if (!RayPlane(&hit, plane, start, end)) return 0;
	const float ax = std::fabs(plane.a), ay = std::fabs(plane.b), az = std::fabs(plane.c);
	const int nDrop = ax > ay && ax > az ? 0 : ay > ax && ay > az ? 1 : 2;
	float x[4], y[4], px, py;
	for (int k = 0; k < 4; ++k) To2D(corners[k], nDrop, &x[k], &y[k]);
	To2D(hit, nDrop, &px, &py);
	// The projected corners may run either way round, so the first turn's sign is compared with
	// the point's side of each edge. For (0,0), (1,0), (1,1), (0,1) the turn is 1 and bWinding
	// false; the point (0.5, 0.5) makes each bSide true, so no edge rejects it. The corners must
	// go round a convex quad in order.
	const bool bWinding = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]) < 0;
	for (int k = 0; k < 4; ++k) {
		const int n = (k + 1) % 4;
		const bool bSide = (x[n] - x[k]) * (py - y[k]) - (y[n] - y[k]) * (px - x[k]) > 0;
		if (bSide == bWinding) return 0;
	}
	return 1;
}

void SetProjectiveUV(Mesh* pMesh, Mat44 m1, Mat44 m2, Mat44 m3)
{
	const Mat44 m = MatProduct(m3, MatProduct(m2, m1));
	// Points off the screen or behind the camera would leave the texture.
	const auto keep = [](float f) { return f > 0 ? std::min(f, PROJECTIVE_UV_MAX) : 0.0f; };
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) {
		Vertex& v = pMesh->pVertices[i];
		Vec3 p;
		const Vec3 position = Position(v);
		MatTransformPoint(&p, &position, &m);
		// The screen's centre gives 0.5 + 0.03 = 0.53; its right edge gives 1.03, which is cut to
		// 0.9.
		v.u = keep((p.x + 1) / 2 + PROJECTIVE_UV_OFFSET);
		v.v = keep((1 - p.y) / 2 + PROJECTIVE_UV_OFFSET);
	}
}

void SetEnvMapUV(Mesh* pMesh, Mat44 m1, Mat44 m2)
{
	EnvMapUV(pMesh, MatProduct(m2, m1), 0, pMesh->nVerticesNum);
}

void SetEnvMapUVRange(Mesh* pMesh, Mat44 m1, Mat44 m2, const CMaterial& cMaterial)
{
	int32_t nFirst, nEnd;
	MaterialRange(*pMesh, cMaterial, &nFirst, &nEnd);
	EnvMapUV(pMesh, MatProduct(m2, m1), nFirst, nEnd);
}

void SetLightRampUV(Mesh* pMesh, Mat44 m, const Vec3& light)
{
	Mat44 inverse;
	MatInverse(&inverse, &m);
	// The light is not brought back to length 1 here. With unit vectors, a normal along the light
	// gives 0.5, one across it 0.25 and one against it 0.
	const Vec3 l = MatTransformDirection(inverse, light);
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) {
		Vertex& v = pMesh->pVertices[i];
		const Vec3 n = Normal(v);
		v.u = v.v = (Vec3Dot(&l, &n) + 1) / 4;
	}
}

void SetLightUV(Mesh* pMesh, Mat44 m1, Mat44 m2, const Vec3& light)
{
	const Vec3 l = ModelLight(m1, light);
	const Mat44 m = MatProduct(m2, m1);
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) {
		Vertex& v = pMesh->pVertices[i];
		// Facing is judged after both matrices, the light in model space under m1 alone. Vertices
		// turned away keep their old coordinates.
		if (IsFacing(m, v)) v.u = v.v = Diffuse(l, v);
	}
}

void SetGradientAlpha(Mesh* pMesh, Mat44 m, const Vec3& a, const Vec3& b)
{
	Mat44 inverse;
	MatInverse(&inverse, &m);
	Vec3 ma, mb, d;
	MatTransformPoint(&ma, &a, &inverse);
	MatTransformPoint(&mb, &b, &inverse);
	// The points are taken into model space to match the normals; they must differ, or there is no
	// direction to follow.
	const Vec3 g = Vec3Unit(*Vec3Sub(&d, &mb, &ma));
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) {
		Vertex& v = pMesh->pVertices[i];
		const Vec3 n = Normal(v);
		// A normal along the direction gives 1, one across it 0.5 and one against it 0 before the
		// change to a byte, which goes into the top 8 bits.
		v.colour = (uint32_t)FloatToByte((Vec3Dot(&g, &n) + 1) / 2) << 24 | WHITE;
	}
}

void MakePlanarShadow(Mesh* pDst, const Mesh& cSrc, Mat44 m, const Vec3& light)
{
	// The test of light.y also keeps the divisions below from dividing by 0.
	if (!GOS_VERIFY(pDst->nVerticesNum >= cSrc.nVerticesNum) || light.y == 0) return;
	for (int32_t i = 0; i < cSrc.nVerticesNum; ++i) {
		Vec3 p;
		const Vec3 position = Position(cSrc.pVertices[i]);
		MatTransformPoint(&p, &position, &m);
		// Slides the point along the light until its height is 0: (0, 2, 0) under light (1, -1, 0)
		// has factor -2 and lands at (2, 0, 0). y is cleared last because both lines need it.
		p.x -= p.y / light.y * light.x;
		p.z -= p.y / light.y * light.z;
		p.y = 0;
		SetPosition(&pDst->pVertices[i], p);
		pDst->pVertices[i].colour = SHADOW_COLOUR;
	}
}

void LerpPositions(Mesh* pDst, const Mesh& a, const Mesh& b, float t)
{
	// The target's count drives the loop, so further vertices in a or b are ignored. t is not
	// limited; at 0.25, an x of 4 in a and 0 in b gives 1.
	if (!GOS_VERIFY(a.nVerticesNum >= pDst->nVerticesNum && b.nVerticesNum >= pDst->nVerticesNum)) return;
	for (int32_t i = 0; i < pDst->nVerticesNum; ++i) {
		const Vertex &va = a.pVertices[i], &vb = b.pVertices[i];
		SetPosition(&pDst->pVertices[i],
			Vec3(t * va.x + (1 - t) * vb.x, t * va.y + (1 - t) * vb.y, t * va.z + (1 - t) * vb.z));
	}
}

void SetVertexColour(Mesh* pMesh, uint32_t nColour)
{
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) pMesh->pVertices[i].colour = nColour;
}

void SetMaterialColours(Mesh* pMesh, const MaterialSet& cSet)
{
	// Where ranges overlap the later material wins; vertices in no range keep their colour.
	for (int32_t k = 0; k < cSet.GetNum(); ++k) FillRange(pMesh, *cSet.Get(k), OpaqueOf(*cSet.Get(k)));
}

void SetMaterialColour(Mesh* pMesh, const MaterialSet& cSet, int32_t nIndex)
{
	if (nIndex < 0 || nIndex >= cSet.GetNum()) {
		GOS_ASSERT(0);
		return;
	}
	FillRange(pMesh, *cSet.Get(nIndex), OpaqueOf(*cSet.Get(nIndex)));
}

void SetSpecularGrey(Mesh* pMesh, Mat44 m, const Vec3& light)
{
	const Vec3 l = ModelLight(m, light);
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) {
		// The power narrows the highlight: a diffuse term of 0.5 falls to about 0.03, while 1
		// stays 1.
		const int g = FloatToByte(std::pow(Diffuse(l, pMesh->pVertices[i]), SPECULAR_POWER));
		pMesh->pVertices[i].colour = Opaque(g, g, g);
	}
}

void SetLightColour(Mesh* pMesh, Mat44 m, const CLightColour& cLight)
{
	const Vec3 l = ModelLight(m, cLight.direction);
	// The product is capped before it becomes an integer and again after the ambient is added, so
	// no channel spills into the next. Colour 200 at d = 1 with ambient 100 gives 300, cut to 255.
	const auto channel = [](int32_t nColour, float d, int32_t nAmbient) {
		return std::min(255, (int)std::min(255.0f, (float)(nColour & 0xFF) * d) + (nAmbient & 0xFF));
	};
	for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) {
		// With power 0, pow gives 1 even for a term of 0, so unlit vertices then take the full
		// colour too.
		const float d = std::pow(Diffuse(l, pMesh->pVertices[i]), (float)cLight.nPower);
		pMesh->pVertices[i].colour = Opaque(channel(cLight.nRed, d, cLight.nAmbientRed),
			channel(cLight.nGreen, d, cLight.nAmbientGreen), channel(cLight.nBlue, d, cLight.nAmbientBlue));
	}
}

void SetMaterialLighting(Mesh* pMesh, const MaterialSet& cSet, Mat44 m, const Vec3& light)
{
	const Vec3 l = ModelLight(m, light);
	for (int32_t k = 0; k < cSet.GetNum(); ++k) {
		const CMaterial& cMaterial = *cSet.Get(k);
		int32_t nFirst, nEnd;
		MaterialRange(*pMesh, cMaterial, &nFirst, &nEnd);
		const MaterialColour& c = cMaterial.colour[0];
		for (int32_t i = nFirst; i < nEnd; ++i) {
			// The light adds the same amount to all three channels. A channel of 1 with a diffuse
			// term of 0.5 gives 0.6 + 0.2 = 0.8; an unlit vertex keeps the 0.6 part.
			const float d = 0.4f * Diffuse(l, pMesh->pVertices[i]);
			pMesh->pVertices[i].colour =
				Opaque(FloatToByte(0.6f * c.r + d), FloatToByte(0.6f * c.g + d), FloatToByte(0.6f * c.b + d));
		}
	}
}

int MakeQuadMesh(Mesh* pMesh)
{
	if (!pMesh->Create(4, 2)) return 0;
	// Each row is x, y, u, v; v grows as y falls, so the texture stands upright.
	const float corners[4][4] = {{-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 1}, {-0.5f, -0.5f, 0, 1}};
	for (int k = 0; k < 4; ++k) {
		Vertex& v = pMesh->pVertices[k];
		SetPosition(&v, Vec3(corners[k][0], corners[k][1], 0));
		v.u = corners[k][2];
		v.v = corners[k][3];
		v.colour = 0x9bffffff;
	}
	// Both triangles share the diagonal from corner 0 to corner 2 and run the same way round, so
	// they face the same side.
	const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
	std::copy(indices, indices + 6, pMesh->pIndices);
	return 1;
}
