/*
 * Pins the exact pixels and depths the triangle renderer gives on a 160x120 screen, from single
 * rows to whole meshes. Most tests fill or number a texture, draw with FillTriangle directly or
 * through the quad helpers, then read the screen and the z-buffer back. Screen, depths and modes
 * outlast a draw, so a test that draws twice over one place at one depth has to clear the depths
 * in between. The mesh tests go through DrawMesh, where the projection set at the start decides
 * which faces reach the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/mat44.h"
#include "libimgp/render3d.h"
#include "libimgp/xfu/mesh.h"
#include "tests/fixtures/rendertest.h"

namespace {

// The vertex colour and its weight stay 0. With u and v left at 0 a whole triangle reads texel (0,
// 0), so a filled texture gives one flat colour.
CRenderCorner Corner(int32_t x, int32_t y, float z, int32_t u = 0, int32_t v = 0)
{
	return CRenderCorner{x, y, z, u, v, 0, 0, 0, 0};
}

class RenderTest : public RendererTest {
protected:
	// The depths lie row by row, 160 to a row, and the index is not checked. GetZBuffer is null
	// after Release, so this must not be called then.
	int32_t Z(int x, int y) const { return render.GetZBuffer()[y * 160 + x]; }
	// Corners 0, 1, 2 and 0, 2, 3, as the visitor draws a quad.
	void Quad(const CImage32& texture, const CRenderCorner* c, bool bReversed = false)
	{
		// Both orders cut the quad along the diagonal from corner 0 to corner 2; only the winding
		// of the two halves changes.
		if (bReversed) {
			render.FillTriangle(&screen, &texture, c[2], c[1], c[0]);
			render.FillTriangle(&screen, &texture, c[3], c[2], c[0]);
		} else {
			render.FillTriangle(&screen, &texture, c[0], c[1], c[2]);
			render.FillTriangle(&screen, &texture, c[0], c[2], c[3]);
		}
	}
	// Draws x0 to x1 - 1 and y0 to y1 inclusive, because a row leaves out its right end while the
	// bottom row is kept.
	void Square(const CImage32& texture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, float z)
	{
		const CRenderCorner c[4] = {Corner(x0, y0, z), Corner(x1, y0, z), Corner(x1, y1, z), Corner(x0, y1, z)};
		Quad(texture, c);
	}
	// Every pixel drawn where fInside holds, with its colour and depth; the
	// others untouched.
	void ExpectArea(const std::function<bool(int, int)>& fInside, uint32_t color, int32_t z, const char* pWhat)
	{
		// A failed ASSERT leaves this helper at the first wrong pixel but does not end the calling
		// test.
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x) {
				const bool bIn = fInside(x, y);
				ASSERT_EQ(At(screen, x, y), bIn ? color : BACK) << pWhat << " at " << x << "," << y;
				ASSERT_EQ(Z(x, y), bIn ? z : RENDER_Z_CLEAR) << pWhat << " at " << x << "," << y;
			}
	}
};

TEST_F(RenderTest, QuadCoversItsRowsAndAllButItsRightColumnInEitherWinding)
{
	Fill(tex, 0x123456);
	for (bool bReversed : {false, true}) {
		// Without the clear the second winding would lie at the same depth as the first and be
		// rejected, leaving the refilled screen empty.
		Fill(screen, BACK);
		render.ClearZ();
		// z 0.25 is depth 16383.75, truncated.
		const CRenderCorner c[4] = {Corner(10, 10, 0.25f), Corner(20, 10, 0.25f), Corner(20, 20, 0.25f),
			Corner(10, 20, 0.25f)};
		Quad(tex, c, bReversed);
		// The halves meet without gap or overlap: on row 13 the lower triangle draws x 10 to 12
		// and the upper one x 13 to 19. Row 20 comes from the lower triangle alone, as the upper
		// one has shrunk to a point there.
		ExpectArea([](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y <= 20; }, 0x123456, 16383,
			bReversed ? "reversed" : "as given");
	}
}

TEST_F(RenderTest, TriangleCoversFromItsLeftEdgeUpToItsRightEdge)
{
	Fill(tex, 0x123456);
	render.FillTriangle(&screen, &tex, Corner(10, 10, 0), Corner(20, 10, 0), Corner(20, 20, 0));
	// Row y runs from the diagonal at x = y to x = 19; row 20 is one point.
	ExpectArea([](int x, int y) { return y >= 10 && y < 20 && x >= y && x < 20; }, 0x123456, 0, "triangle");
}

TEST_F(RenderTest, RowStepsDepthAndTexelsFromItsLeftEnd)
{
	Number(tex, 0);
	// One row, n = 11 pixels from x 10 to 20: depth steps 11000 / 11, u 22 / 11.
	const float z = 11000.5f / 65535;
	// The third corner lies between the two ends of the row, so its depth and texel must not show
	// anywhere.
	render.FillTriangle(&screen, &tex, Corner(10, 5, 0, 0, 7), Corner(20, 5, z, 22, 7), Corner(15, 5, 0.9f, 99, 99));
	for (int x = 10; x < 20; ++x) {
		// At x 13, three steps in, u is 6 and the texel 7 * 256 + 6 = 1798, with depth 3000.
		EXPECT_EQ(At(screen, x, 5), 7u * 256 + 2 * (x - 10)) << x;
		EXPECT_EQ(Z(x, 5), 1000 * (x - 10)) << x;
	}
	// The right end counts towards n but is not drawn, so the values given at that corner are not
	// reached.
	EXPECT_EQ(At(screen, 20, 5), BACK);
	EXPECT_EQ(At(screen, 9, 5), BACK);
}

TEST_F(RenderTest, RowsAreCutAtTheImageEdges)
{
	Number(tex, 0);
	const float z = 11000.5f / 65535;
	// From x -5: drawing starts at 0 with the values stepped five times.
	render.FillTriangle(&screen, &tex, Corner(-5, 3, 0, 0, 0), Corner(5, 3, z, 22, 0), Corner(0, 3, 0));
	for (int x = 0; x < 5; ++x) {
		// At x 0 five steps are already done: u is 10 and the depth 5000.
		EXPECT_EQ(At(screen, x, 3), 2u * (x + 5)) << x;
		EXPECT_EQ(Z(x, 3), 1000 * (x + 5)) << x;
	}
	EXPECT_EQ(At(screen, 5, 3), BACK);
	// The last column is never drawn, whether the row ends on it or beyond.
	for (int32_t nRight : {159, 300}) {
		// Both rows lie at depth 0 on the same pixels, so the second needs cleared depths to be
		// drawn.
		render.ClearZ();
		Fill(screen, BACK);
		render.FillTriangle(&screen, &tex, Corner(150, 8, 0), Corner(nRight, 8, 0), Corner(151, 8, 0));
		EXPECT_NE(At(screen, 158, 8), BACK) << nRight;
		EXPECT_EQ(At(screen, 159, 8), BACK) << nRight;
	}
	// Rows above the image are stepped over: the edge's x step is
	// (100 << 16) / 60000 = 109, so 30000 rows down it reaches x 49, not 50.
	Fill(screen, BACK);
	render.ClearZ();
	render.FillTriangle(&screen, &tex, Corner(0, -30000, 0), Corner(100, 30000, 0), Corner(0, 30000, 0));
	EXPECT_NE(At(screen, 48, 0), BACK);
	EXPECT_EQ(At(screen, 49, 0), BACK);
	// At row 119 the edge is 30119 steps down: 109 * 30119 >> 16 = 50, so x 49 is the last pixel
	// drawn.
	EXPECT_NE(At(screen, 49, 119), BACK);
	EXPECT_EQ(At(screen, 50, 119), BACK);
}

TEST_F(RenderTest, NearerDepthWinsAndEqualDepthKeepsTheFirst)
{
	CImage32 other;
	// The second texture has to be a full 256x256 bank, as a smaller one is refused.
	ASSERT_EQ(other.Create(256, 256), 1);
	Fill(tex, 0x111111);
	Fill(other, 0x222222);
	Square(tex, 0, 0, 30, 30, 0.5f);
	// Depth 0.5 becomes 32767 for both squares, and a pixel is replaced only by a strictly smaller
	// depth. Further down 0.75 gives 49151 and loses, while 0.25 gives 16383 and wins.
	Square(other, 0, 0, 30, 30, 0.5f);
	EXPECT_EQ(At(screen, 5, 5), 0x111111u);
	Square(other, 0, 0, 30, 30, 0.75f);
	EXPECT_EQ(At(screen, 5, 5), 0x111111u);
	Square(other, 0, 0, 30, 30, 0.25f);
	EXPECT_EQ(At(screen, 5, 5), 0x222222u);
	EXPECT_EQ(Z(5, 5), 16383);
}

TEST_F(RenderTest, ClearingTheDepthsClearsEveryDepthDrawnSinceTheLastClear)
{
	Fill(tex, 0x123456);
	Square(tex, 0, 0, 10, 10, 0.5f);
	render.ClearZ();
	// This triangle and the two squares after it touch the right, left and top edges, away from
	// the first square. A clear that resets just the drawn areas has to remember areas cut by an
	// edge too.
	render.FillTriangle(&screen, &tex, Corner(150, 100, 0.25f), Corner(160, 100, 0.25f), Corner(150, 119, 0.25f));
	Square(tex, -20, 50, 5, 60, 0.5f);
	Square(tex, 70, -5, 80, 2, 0.5f);
	render.ClearZ();
	for (int i = 0; i < 160 * 120; ++i) ASSERT_EQ(render.GetZBuffer()[i], RENDER_Z_CLEAR) << i;
	Square(tex, 0, 0, 10, 10, 0.5f);
	EXPECT_EQ(Z(5, 5), 32767) << "drawn again after the clear";
}

TEST_F(RenderTest, KeyedTexelLeavesPixelAndDepthSoWhatIsBehindShows)
{
	CImage32 behind;
	ASSERT_EQ(behind.Create(256, 256), 1);
	Fill(behind, 0x333333);
	Fill(tex, 0x444444);
	// On row 5 the quad reads column 31 at x 5, which is keyed, and column 217 at x 35, which is
	// not.
	for (int y = 0; y < 256; ++y)
		for (int x = 0; x < 128; ++x) At(tex, x, y) = SPRITE_KEY;
	// Near quad first: its left half is keyed texels.
	const CRenderCorner c[4] = {Corner(0, 0, 0.25f, 0, 0), Corner(40, 0, 0.25f, 255, 0), Corner(40, 40, 0.25f, 255, 255),
		Corner(0, 40, 0.25f, 0, 255)};
	Quad(tex, c);
	EXPECT_EQ(At(screen, 5, 5), BACK);
	// If a keyed texel wrote its depth of 16383, the quad behind at 49151 would be rejected here
	// and leave a hole.
	EXPECT_EQ(Z(5, 5), RENDER_Z_CLEAR);
	Square(behind, 0, 0, 40, 40, 0.75f);
	EXPECT_EQ(At(screen, 5, 5), 0x333333u);
	EXPECT_EQ(Z(5, 5), 49151);
	EXPECT_EQ(At(screen, 35, 5), 0x444444u);
	EXPECT_EQ(Z(35, 5), 16383);
}

TEST_F(RenderTest, EachModeGivesItsExactColour)
{
	// The corner colour is signed and wider than a byte, so that a case can hand in values outside
	// 0 to 255.
	struct Case {
		const char* name;
		std::function<void(CRender3D&)> setModes;
		uint32_t texel, screen;
		int32_t r, g, b, a;  // the corner colour
		uint32_t expected;
	};
	const auto none = [](CRender3D&) {};
	const auto add = [](CRender3D& r) { r.SetAdd(); };
	const auto alpha = [](uint8_t n) { return [n](CRender3D& r) { r.SetAlpha(n); }; };
	const auto vertex = [](CRender3D& r) { r.SetVertexColor(); };
	const auto modulate = [](uint8_t w, uint8_t red, uint8_t green, uint8_t blue) {
		return [=](CRender3D& r) { r.SetColor(w, red, green, blue); };
	};
	// Mixed channels are truncated, not rounded. In "modulate half toward red" the texel keeps
	// 127/255: red is 32 * 127/255 + 128 = 143.9, giving 0x8F, and green 64 * 127/255 = 31.9,
	// giving 0x1F. Black at alpha 128 over white leaves 0x7E rather than 0x7F, because the float
	// product falls just short of 127.
	const Case cases[] = {
		{"replace", none, 0x123456, 0x999999, 0, 0, 0, 0, 0x123456},
		{"replace keeps the texel word", none, 0xAB123456, 0x999999, 0, 0, 0, 0, 0xAB123456},
		{"key", add, SPRITE_KEY, 0x999999, 0, 0, 0, 0, 0x999999},
		{"add saturates per channel", add, 0xC04080, 0x808080, 0, 0, 0, 0, 0xFFC0FF},
		{"alpha 128 white over black", alpha(128), 0xFFFFFF, 0, 0, 0, 0, 0, 0x808080},
		{"alpha 128 black over white", alpha(128), 0, 0xFFFFFF, 0, 0, 0, 0, 0x7E7E7E},
		{"alpha 0 keeps the screen", alpha(0), 0xFFFFFF, 0x123456, 0, 0, 0, 0, 0x123456},
		{"alpha 255 gives the texel", alpha(255), 0x123456, 0xFFFFFF, 0, 0, 0, 0, 0x123456},
		{"vertex colour of weight 0", vertex, 0x123456, 0, 255, 255, 255, 0, 0x123456},
		{"vertex colour of weight 255", vertex, 0x123456, 0, 255, 0, 0, 255, 0xFF0000},
		{"vertex colour of half weight", vertex, 0xFFFFFF, 0, 0, 0, 0, 128, 0x7E7E7E},
		{"vertex colour clears the top byte", vertex, 0xAB123456, 0, 0, 0, 0, 0, 0x123456},
		{"vertex colour out of range is cut to 0..255", vertex, 0x123456, 0, 1000, -5, 0, 900, 0xFF0000},
		{"modulate half toward red", modulate(128, 255, 0, 0), 0x204060, 0, 0, 0, 0, 0, 0x8F1F2F},
		{"modulate 255 gives the colour", modulate(255, 1, 2, 3), 0xFFFFFF, 0, 0, 0, 0, 0, 0x010203},
		{"vertex colour, then modulate, then add",
			[](CRender3D& r) {
				// The order shows in the result: full vertex weight gives white, full modulation
				// replaces it with 0x102030, and adding 0x808080 gives 0x90A0B0. With modulation
				// first, white would win and the sum would saturate to 0xFFFFFF.
				r.SetVertexColor();
				r.SetColor(255, 0x10, 0x20, 0x30);
				r.SetAdd();
			},
			0xFFFFFF, 0x808080, 255, 255, 255, 255, 0x90A0B0},
	};
	for (const Case& c : cases) {
		// Modes stay set on the renderer, so the previous case's must be dropped before this one's
		// are applied.
		render.ClearVertexColor();
		render.ClearColor();
		render.ClearBlend();
		c.setModes(render);
		// Every case draws at depth 0 over the same pixels, so a later one would be rejected
		// without this.
		render.ClearZ();
		Fill(screen, c.screen);
		Fill(tex, c.texel);
		// Equal colours at the four corners make the step across a row zero, so the pixel gets
		// exactly the colour of the case.
		CRenderCorner k[4] = {Corner(0, 0, 0), Corner(8, 0, 0), Corner(8, 8, 0), Corner(0, 8, 0)};
		for (CRenderCorner& corner : k) {
			corner.r = c.r;
			corner.g = c.g;
			corner.b = c.b;
			corner.a = c.a;
		}
		Quad(tex, k);
		// Pixel (3, 3) lies on the shared diagonal, where the first triangle alone draws, so a
		// blend is applied once.
		EXPECT_EQ(At(screen, 3, 3), c.expected) << c.name << std::hex << " got 0x" << At(screen, 3, 3);
	}
}

TEST_F(RenderTest, CornerColoursAreSteppedAcrossTheRow)
{
	// A black texel under full weight leaves the vertex colour by itself.
	Fill(tex, 0);
	render.SetVertexColor();
	// Red from 0 to 220 over n = 11 pixels, full weight: 20 per pixel.
	CRenderCorner l = Corner(10, 5, 0), r = Corner(20, 5, 0);
	l.a = r.a = 255;
	r.r = 220;
	render.FillTriangle(&screen, &tex, l, r, l);
	for (int x = 10; x < 20; ++x) EXPECT_EQ(At(screen, x, 5), (uint32_t)(20 * (x - 10)) << 16) << x;
}

TEST_F(RenderTest, TexelReadsWrapInsideTheBank)
{
	Number(tex, 0x100000);
	// Row 300 is row 44; column 260 of row 255 is column 4 of row 0.
	render.FillTriangle(&screen, &tex, Corner(0, 0, 0, 3, 300), Corner(4, 0, 0, 3, 300), Corner(0, 0, 0, 3, 300));
	// The offset 300 * 256 + 3 = 76803 wraps at 65536 to 11267, which is 44 * 256 + 3.
	EXPECT_EQ(At(screen, 0, 0), 0x100000u + 44 * 256 + 3);
	render.FillTriangle(&screen, &tex, Corner(0, 1, 0, 260, 255), Corner(4, 1, 0, 260, 255), Corner(0, 1, 0, 260, 255));
	EXPECT_EQ(At(screen, 0, 1), 0x100000u + 4);
}

TEST_F(RenderTest, WhatCannotBeDrawnExactlyDrawsNothing)
{
	Fill(tex, 0x123456);
	CImage32 big, small;
	ASSERT_EQ(big.Create(320, 240), 1);
	ASSERT_EQ(small.Create(128, 128), 1);
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Two corners are ordinary and the case supplies the third, so one thing at a time is out of
	// range.
	struct Case {
		const char* name;
		CImage32* pDst;
		const CImage32* pTex;
		CRenderCorner far;
	} cases[] = {
		{"a target of another size", &big, &tex, Corner(30, 30, 0)},
		{"a texture smaller than a bank", &screen, &small, Corner(30, 30, 0)},
		{"a corner beyond the 16-bit band", &screen, &tex, Corner(40000, 30, 0)},
		{"a corner above the 16-bit band", &screen, &tex, Corner(30, -32769, 0)},
		{"a depth that is not a number", &screen, &tex, Corner(30, 30, nan)},
		{"a depth beyond the z-buffer's range", &screen, &tex, Corner(30, 30, 1e9f)},
		{"an infinite depth", &screen, &tex, Corner(30, 30, -std::numeric_limits<float>::infinity())},
	};
	for (const Case& c : cases) {
		render.FillTriangle(c.pDst, c.pTex, Corner(0, 0, 0), Corner(30, 0, 0), c.far);
		// The screen is not refilled between cases, as none may leave a mark. The larger image is
		// expected to hold the zeros it was created with.
		for (uint32_t p : Pixels(screen)) ASSERT_EQ(p, BACK) << c.name;
		for (uint32_t p : Pixels(big)) ASSERT_EQ(p, 0u) << c.name;
	}
	// The edge of the band is still drawn.
	render.FillTriangle(&screen, &tex, Corner(0, 0, 0), Corner(32767, 0, 0), Corner(0, 20, 0));
	EXPECT_EQ(At(screen, 5, 5), 0x123456u);
}

TEST_F(RenderTest, InitStartsWithTheKernelProjectionAndACameraAlongZ)
{
	Mat44 projection, identity;
	// The planes stand at 1 and 100, which is why the mesh test below uses depths of 0.99 and 101
	// for its rejected faces.
	MatPerspective(&projection, 1, 100, 0.785375f);
	MatIdentity(&identity);
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j) {
			EXPECT_EQ(render.GetProjection().m[i][j], projection.m[i][j]) << i << j;
			EXPECT_EQ(render.GetWorld().m[i][j], identity.m[i][j]) << i << j;
			EXPECT_EQ(render.GetView().m[i][j], identity.m[i][j]) << i << j;
		}
	for (int i = 0; i < 160 * 120; ++i) ASSERT_EQ(render.GetZBuffer()[i], RENDER_Z_CLEAR);
	render.Release();
	EXPECT_EQ(render.GetZBuffer(), nullptr);
	// With the z-buffer gone the call has to return without drawing.
	render.FillTriangle(&screen, &tex, Corner(0, 0, 0), Corner(30, 0, 0), Corner(0, 30, 0));
	EXPECT_EQ(At(screen, 5, 5), BACK);
}

// A mesh over arrays the test owns.
struct TestMesh {
	explicit TestMesh(std::initializer_list<Vertex> v, std::initializer_list<uint16_t> i)
		: vertices(v), indices(i)
	{
		// The mesh borrows the vectors' storage: they must not grow while it is in use, and a copy
		// of this object would still point into the original's arrays. Indices beyond a multiple
		// of three form no face.
		mesh.nVerticesNum = (int32_t)vertices.size();
		mesh.pVertices = vertices.data();
		mesh.nFacesNum = (int32_t)indices.size() / 3;
		mesh.pIndices = indices.data();
	}
	std::vector<Vertex> vertices;
	std::vector<uint16_t> indices;
	Mesh mesh;
};

// The normal is zero. The colour's top byte is its weight, which has no effect until vertex
// colours are switched on.
Vertex At3(float x, float y, float z, uint32_t colour = 0xFF0000FF, float u = 0.5f, float v = 0.5f)
{
	return Vertex{x, y, z, 0, 0, 0, colour, u, v};
}

TEST_F(RenderTest, MeshDrawsTheClockwiseFacesWhollyBetweenTheNearAndFarPlanes)
{
	Fill(tex, 0x123456);
	TestMesh m(
		{
			At3(-1, -1, 5), At3(-1, 1, 5), At3(1, -1, 5),          // clockwise on the screen
			At3(-1, -1, 0.99f), At3(-1, 1, 5), At3(1, -1, 5),      // one corner before the near plane
			At3(-1, -1, 101), At3(-1, 1, 101), At3(1, -1, 50),     // two beyond the far plane
			At3(0.5f, 0.5f, 5), At3(1.5f, 0.5f, 5), At3(0.5f, 1.5f, 5),  // counter-clockwise
		},
		{
			0, 1, 2,
			9, 10, 11,
			3, 4, 5,
			6, 7, 8,
			0, 1, 99,  // an index past the vertices
		});
	render.DrawMesh(&screen, &m.mesh, &tex);
	// One face of the five counts: the others fail on winding, near plane, far plane or index, and
	// a single bad corner drops the whole face instead of clipping it.
	EXPECT_EQ(render.GetTriangleCount(), 1);
	// Every covered pixel lies at the face's projected depth.
	Vec3 corner(1, -1, 5), projected;
	// World and view are still the identity, so the projection alone gives the depth. The three
	// corners share z 5, which makes the face flat.
	MatTransformPoint(&projected, &corner, &render.GetProjection());
	const int32_t z = (int32_t)(projected.z * 65535.0);
	int nDrawn = 0;
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) {
			if (At(screen, x, y) == BACK) continue;
			ASSERT_EQ(At(screen, x, y), 0x123456u) << x << "," << y;
			ASSERT_EQ(Z(x, y), z) << x << "," << y;
			++nDrawn;
		}
	// The face is the lower-left half of a square about the centre.
	EXPECT_NE(At(screen, 60, 70), BACK);
	EXPECT_EQ(At(screen, 100, 50), BACK);
	EXPECT_EQ(At(screen, 107, 40), BACK);
	// The loop skips background pixels, so it would pass on an empty screen without this count.
	EXPECT_GT(nDrawn, 500);
	render.ResetTriangleCount();
	EXPECT_EQ(render.GetTriangleCount(), 0);
}

TEST_F(RenderTest, MeshCornersCarryTheirColourWordAndTextureCoordinates)
{
	Number(tex, 0);
	Mat44 world;
	// The vertices have z 0 and would fall before the near plane without this shift.
	render.SetWorld(MatTranslate(&world, 0, 0, 5));
	// All three corners read texel (64, 128); the colour word is weight, red, green, blue.
	TestMesh m({At3(-1, -1, 0, 0x80FF0000, 0.25f, 0.5f), At3(-1, 1, 0, 0x80FF0000, 0.25f, 0.5f),
				   At3(1, -1, 0, 0x80FF0000, 0.25f, 0.5f)},
		{0, 1, 2});
	render.DrawMesh(&screen, &m.mesh, &tex);
	EXPECT_EQ(At(screen, 60, 70), 128u * 256 + 64);
	render.SetVertexColor();
	// The second draw lands on the same depths as the first and would otherwise be rejected.
	render.ClearZ();
	Fill(tex, 0x204060);
	render.DrawMesh(&screen, &m.mesh, &tex);
	// Weight 0x80 toward red gives the same word as the modulate case of weight 128 above.
	EXPECT_EQ(At(screen, 60, 70), 0x8F1F2Fu);
}

}  // namespace
