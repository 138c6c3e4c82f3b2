#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/mat44.h"
#include "libimgp/pixelrules.h"
#include "libimgp/render3d.h"
#include "libimgp/xfu/mesh.h"
#include "tests/fixtures/rendertest.h"
#include "tests/fixtures/simdlevels.h"

namespace {

// Meshes drawn with their vertices and faces worked out at each faster
// level and at the plain level, by two renderers over the same screen.
class MeshLanesTest : public RendererTest {
protected:
	void SetUp() override
	{
		RendererTest::SetUp();
		lanes.Init(160, 120);
		ASSERT_EQ(lanesScreen.Create(160, 120), 1);
		uint32_t* pTexels = reinterpret_cast<uint32_t*>(tex.GetBits());
		for (uint32_t i = 0; i < tex.GetPixelNum(); ++i) pTexels[i] = Next() % 9 == 0 ? SPRITE_KEY : Next() & 0xFFFFFF;
	}
	void TearDown() override
	{
		lanes.Release();
		RendererTest::TearDown();
	}
	uint32_t Next()
	{
		nSeed = nSeed * 6364136223846793005ull + 1442695040888963407ull;
		return (uint32_t)(nSeed >> 33);
	}
	float Unit() { return (float)(Next() % 2001) / 1000.0f - 1.0f; }

	// Vertices about a point before the camera, some behind it, beyond the
	// far plane, far outside the guard band, not numbers or infinite, with
	// texture coordinates past the 16-bit corner or too far to convert; and
	// faces over them, some with an index past the table, some with a
	// corner twice, some whose third corner lies between the other two.
	void MakeMesh(int32_t nVertices, int32_t nFaces)
	{
		const float fDepth = 2.0f + (float)(Next() % 3000) / 100.0f, fSize = 0.2f + (float)(Next() % 400) / 100.0f;
		vertices.assign((size_t)nVertices, Vertex{});
		for (Vertex& v : vertices) {
			v = Vertex{Unit() * fSize, Unit() * fSize, Unit() * fSize, 0, 0, 0, Next(), Unit() * 2, Unit() * 2};
			switch (Next() % 24) {
			case 0: v.z -= fDepth * 2; break;
			case 1: v.z += 150; break;
			case 2: v.x *= 20000; break;
			case 3: v.y = std::numeric_limits<float>::quiet_NaN(); break;
			case 4: v.x = Next() % 2 ? INFINITY : -INFINITY; break;
			case 5: v.u = 200; break;
			case 6: v.v = -1e7f; break;
			case 7: v.z = fDepth * -1.0001f; break;  // about on the camera's plane
			default: break;
			}
		}
		indices.assign((size_t)nFaces * 3, 0);
		for (int32_t f = 0; f < nFaces; ++f) {
			uint16_t* p = &indices[(size_t)f * 3];
			for (int k = 0; k < 3; ++k) p[k] = (uint16_t)(Next() % (uint32_t)nVertices);
			switch (Next() % 16) {
			case 0: p[Next() % 3] = (uint16_t)(Next() % 2 ? nVertices : 65535); break;
			case 1: p[2] = p[0]; break;
			case 2:
				if (nVertices > 2) {
					const Vertex &a = vertices[p[0]], &b = vertices[p[1]];
					Vertex& m = vertices[p[2]];
					m.x = (a.x + b.x) / 2;
					m.y = (a.y + b.y) / 2;
					m.z = (a.z + b.z) / 2;
				}
				break;
			default: break;
			}
		}
		mesh.nVerticesNum = nVertices;
		mesh.pVertices = vertices.data();
		mesh.nFacesNum = nFaces;
		mesh.pIndices = indices.data();
		MatMul(&world, MatRotateY(&turn, (float)(Next() % 628) / 100.0f), MatRotateX(&spin, (float)(Next() % 628) / 100.0f));
		world.m[0][3] = Unit() * fDepth;
		world.m[1][3] = Unit() * fDepth;
		world.m[2][3] = fDepth;
	}

	// Where the plain projection puts a vertex, and its screen x.
	Vec3 Projected(const Vertex& v) const
	{
		Mat44 viewWorld;
		MatMul(&viewWorld, &render.GetView(), &world);
		return TransformPoint(MatColumns(render.GetProjection()), TransformPoint(MatColumns(viewWorld), Vec3(v.x, v.y, v.z)));
	}
	static float ScreenX(const Vec3& p) { return 80 + 80 * p.x; }
	// Some vertices moved onto a column's edge: their screen x a whole
	// number, or the float just below one, where a rounding of another
	// order moves them a column.
	void OntoColumnEdges()
	{
		for (Vertex& v : vertices) {
			if (Next() % 4 || !std::isfinite(ScreenX(Projected(v)))) continue;
			const bool bBelow = Next() % 2;
			const float fTarget = std::round(ScreenX(Projected(v)));
			Vertex w = v;
			w.x += 1e-3f;
			const double fSlope = ((double)ScreenX(Projected(w)) - ScreenX(Projected(v))) / ((double)w.x - v.x);
			if (!(std::fabs(fSlope) > 0)) continue;
			v.x = (float)(v.x + (fTarget - ScreenX(Projected(v))) / fSlope);
			const float fToward = (ScreenX(Projected(v)) < fTarget) == (fSlope > 0) ? INFINITY : -INFINITY;
			for (int i = 0; i < 200 && ScreenX(Projected(v)) != fTarget; ++i) v.x = std::nextafter(v.x, fToward);
			if (bBelow && ScreenX(Projected(v)) == fTarget)
				for (int i = 0; i < 200 && ScreenX(Projected(v)) >= fTarget; ++i)
					v.x = std::nextafter(v.x, fSlope > 0 ? -INFINITY : INFINITY);
		}
	}

	CRender3D lanes;
	CImage32 lanesScreen;
	std::vector<Vertex> vertices;
	std::vector<uint16_t> indices;
	Mesh mesh;
	Mat44 world, turn, spin;
	uint64_t nSeed = 1;
};

TEST_F(MeshLanesTest, MeshesGiveThePlainLevelsPixelsDepthsAndFacesAtEveryLevel)
{
	const std::vector<SimdLevel> levels = FasterSimdLevels();
	if (levels.empty()) GTEST_SKIP() << ONLY_PLAIN_LOOPS;
	// Vertices about a whole number of lanes, up to and past the table;
	// depth biases that leave some corners too far for the z-buffer.
	struct Case {
		int32_t nVertices, nFaces, nBias;
	};
	static constexpr Case CASES[] = {{1, 5, 0}, {3, 1, 0}, {15, 17, 0}, {16, 16, 0}, {17, 40, 0}, {31, 33, 0},
		{200, 300, 0}, {200, 300, INT32_MAX - 40000}, {200, 300, INT32_MIN},
		{RENDER_VERTEX_MAX, 700, 0}, {RENDER_VERTEX_MAX + 1, 300, 0}};
	for (SimdLevel nLevel : levels)
		for (bool bColours : {false, true})
			for (const Case& c : CASES)
				for (int nMesh = 0; nMesh < 8; ++nMesh) {
					MakeMesh(c.nVertices, c.nFaces);
					render.SetWorld(&world);
					lanes.SetWorld(&world);
					OntoColumnEdges();
					for (CRender3D* p : {&render, &lanes}) {
						if (bColours)
							p->SetVertexColor();
						else
							p->ClearVertexColor();
						p->SetDepthBias(c.nBias);
						p->ClearZ();
						p->ResetTriangleCount();
					}
					std::memcpy(lanesScreen.GetBits(), screen.GetBits(), screen.GetSize());
					render.DrawMesh(SIMD_PLAIN, &screen, &mesh, &tex);
					lanes.DrawMesh(nLevel, &lanesScreen, &mesh, &tex);
					const auto where = ::testing::Message() << "level " << nLevel << (bColours ? ", colours" : "")
															<< ", " << c.nVertices << " vertices, bias " << c.nBias
															<< ", mesh " << nMesh;
					ASSERT_EQ(lanes.GetTriangleCount(), render.GetTriangleCount()) << where;
					ASSERT_EQ(Pixels(lanesScreen), Pixels(screen)) << where;
					ASSERT_EQ(0, std::memcmp(lanes.GetZBuffer(), render.GetZBuffer(), 160 * 120 * sizeof(int32_t)))
						<< where;
					// What was drawn into is what a clear clears.
					lanes.ClearZ();
					for (int i = 0; i < 160 * 120; ++i) ASSERT_EQ(lanes.GetZBuffer()[i], RENDER_Z_CLEAR) << where;
				}
}

}  // namespace
