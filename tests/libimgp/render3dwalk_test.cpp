/*
 * Checks the renderer against a slow second one that walks edges and spans with plain divisions.
 * Random triangles and meshes from a fixed seed go to both, and pixels and depths must then agree
 * bit for bit. SetModes gives both the same modes and Restart the same screen with cleared depths,
 * and both must come before drawing. Within a batch the drawings pile up, so later ones meet the
 * depths and colours of earlier ones. For meshes the test also does the projection and the choice
 * of faces itself, and passes the surviving faces to the plain renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/mat44.h"
#include "libimgp/pixelrules.h"
#include "libimgp/render3d.h"
#include "libimgp/xfu/mesh.h"
#include "tests/fixtures/rendertest.h"

namespace {

// The fixture's screen.
constexpr int WALK_W = 160, WALK_H = 120;

// The renderer's pixels written the plain way: every edge walked into a
// table of row spans, each row point offered as a new left end when left
// of the row's and as a new right end when right of it, then every span
// pixel by pixel with plain divisions.
class CPlainRender {
public:
	struct Corner {
		int32_t x, y, u, v, z;
		// Colour parts and weight are held with 16 fraction bits, while x, y, u, v and z are whole
		// numbers.
		int32_t c[4];
	};
	struct End {
		int32_t x, u, v, z;
		int32_t c[4];
	};
	struct Span {
		End left, right;
	};

	CPlainRender() : pixels(WALK_W * WALK_H), depths(WALK_W * WALK_H, RENDER_Z_CLEAR), spans(WALK_H) {}

	// Returns false for a corner that cannot be drawn, which drops its whole triangle.
	bool ToCorner(const CRenderCorner& c, Corner* pOut) const
	{
		if (c.x < -32768 || c.x > 32767 || c.y < -32768 || c.y > 32767) return false;
		// The bias is added after truncation. The sum stays a double, so the range test below sees
		// an oversized depth before it is cast, and its negated form rejects NaN as well.
		const double z = std::trunc(c.z * 65535.0) + nBias;
		if (!(z >= INT32_MIN && z <= INT32_MAX)) return false;
		*pOut = Corner{c.x, c.y, (int16_t)c.u, (int16_t)c.v, (int32_t)z,
			{std::clamp(c.r, 0, 255) << 16, std::clamp(c.g, 0, 255) << 16, std::clamp(c.b, 0, 255) << 16,
				std::clamp(c.a, 0, 255) << 16}};
		return true;
	}
	// Both tests are strict, so of several points at one x the first offered keeps its values. The
	// first point on an empty row usually becomes both ends. The row must lie on the screen, which
	// Edge sees to.
	void Offer(int32_t y, const End& e)
	{
		if (e.x < spans[y].left.x) spans[y].left = e;
		if (e.x > spans[y].right.x) spans[y].right = e;
	}
	void Edge(const Corner& a, const Corner& b)
	{
		// Past this test a flat edge is known to lie on a screen row, so its points can be offered
		// without another check.
		if ((a.y < 0 && b.y < 0) || (a.y >= WALK_H && b.y >= WALK_H)) return;
		// A flat edge has no rows to step over, and n below would be 0.
		if (a.y == b.y) {
			Offer(a.y, End{a.x, a.u, a.v, a.z, {a.c[0], a.c[1], a.c[2], a.c[3]}});
			Offer(a.y, End{b.x, b.u, b.v, b.z, {b.c[0], b.c[1], b.c[2], b.c[3]}});
			return;
		}
		// Stepping from the upper corner gives the same points whichever way round the edge was
		// passed.
		const Corner& t = a.y < b.y ? a : b;
		const Corner& d = a.y < b.y ? b : a;
		const int64_t n = d.y - t.y;
		const int64_t dx = ((int64_t)(d.x - t.x) << 16) / n, du = ((int64_t)(d.u - t.u) << 16) / n;
		// Depth steps are whole numbers, unlike x, u and v: from 0 to 100 over 60 rows the step is
		// 1, and the last row gets 60, not 100.
		const int64_t dv = ((int64_t)(d.v - t.v) << 16) / n, dz = ((int64_t)d.z - t.z) / n;
		for (int32_t y = std::max(t.y, 0); y <= std::min(d.y, WALK_H - 1); ++y) {
			// Counted from the corner even when it lies above the screen, so row 0 gets values
			// already stepped down to it.
			const int64_t i = y - t.y;
			// The shift rounds down, also below zero: an edge from x 0 to -1 over two rows is at
			// -0.5 halfway, which becomes -1.
			End e{(int32_t)((((int64_t)t.x << 16) + dx * i) >> 16), (int32_t)((((int64_t)t.u << 16) + du * i) >> 16),
				(int32_t)((((int64_t)t.v << 16) + dv * i) >> 16), (int32_t)(t.z + dz * i), {}};
			if (bVertex)
				for (int k = 0; k < 4; ++k) e.c[k] = (int32_t)(t.c[k] + ((int64_t)d.c[k] - t.c[k]) / n * i);
			Offer(y, e);
		}
	}
	void Triangle(const uint32_t* pTex, const CRenderCorner& c0, const CRenderCorner& c1, const CRenderCorner& c2)
	{
		Corner e[3];
		if (!ToCorner(c0, &e[0]) || !ToCorner(c1, &e[1]) || !ToCorner(c2, &e[2])) return;
		// The ends start crossed over, so a row that no edge reaches has n = -32768 - 32767 + 1 =
		// -65534 and Row skips it.
		for (Span& s : spans) s = Span{End{0x7FFF, 0, 0, RENDER_Z_CLEAR, {}}, End{-0x8000, 0, 0, -0x7FFF0000, {}}};
		// The order of the edges matters where two of them meet at one x, because Offer keeps the
		// first.
		Edge(e[0], e[1]);
		Edge(e[1], e[2]);
		Edge(e[2], e[0]);
		for (int32_t y = 0; y < WALK_H; ++y) Row(pTex, y, spans[y].left, spans[y].right);
	}
	void Row(const uint32_t* pTex, int32_t y, const End& l, const End& r)
	{
		// Both ends are counted although the right one is not drawn: a row from 10 to 20 has n =
		// 11 and draws ten pixels. A single point has n = 1 and draws nothing.
		const int64_t n = (int64_t)r.x - l.x + 1;
		if (n <= 1) return;
		const int64_t dz = ((int64_t)r.z - l.z) / n, du = (((int64_t)r.u - l.u) << 16) / n;
		const int64_t dv = (((int64_t)r.v - l.v) << 16) / n;
		for (int32_t x = std::max(l.x, 0); x < std::min(r.x, WALK_W - 1); ++x) {
			// Steps count from the true left end, so a row cut at x 0 starts with the values it
			// would have there.
			const int64_t i = x - l.x, z = l.z + dz * i;
			const int64_t u = ((int64_t)l.u << 16) + du * i, v = ((int64_t)l.v << 16) + dv * i;
			int32_t& nDepth = depths[y * WALK_W + x];
			// Strictly nearer wins; at equal depth the earlier pixel stays.
			if (!(z < nDepth)) continue;
			// The mask wraps the whole offset, not row and column apart: u -1 on row 0 reads
			// offset 65535, the last texel of the bank.
			uint32_t texel = pTex[((v >> 16) * 256 + (u >> 16)) & 0xFFFF];
			// Leaves before anything is written, so a keyed texel changes neither pixel nor depth.
			if (texel == SPRITE_KEY) continue;
			uint32_t& nPixel = pixels[y * WALK_W + x];
			if (bVertex) {
				int32_t c[4];
				for (int k = 0; k < 4; ++k) c[k] = (int32_t)(l.c[k] + ((int64_t)r.c[k] - l.c[k]) / n * i);
				const float fWeight = (c[3] >> 16) / 255.0f;
				texel = Mix(texel, c[0] >> 16, c[1] >> 16, c[2] >> 16, fWeight, 1.0f - fWeight);
			}
			// Works on the result of the vertex colour. Weight 0 is not the same as off, since the
			// texel still passes through Mix and is packed again.
			if (nModWeight >= 0) {
				const float fWeight = nModWeight / 255.0f;
				texel = Mix(texel, (int32_t)ChannelR(nModColour), (int32_t)ChannelG(nModColour), (int32_t)ChannelB(nModColour),
					fWeight, 1.0f - fWeight);
			}
			// Alpha takes precedence over add. The screen's pixel is the base and the texel is
			// mixed in by its weight.
			if (nAlpha >= 0) {
				const float fAlpha = nAlpha / 255.0f;
				texel = Mix(nPixel, (int32_t)ChannelR(texel), (int32_t)ChannelG(texel), (int32_t)ChannelB(texel), fAlpha,
					1.0f - fAlpha);
			} else if (bAdd)
				texel = AddRGB(nPixel, texel);
			nPixel = texel;
			nDepth = (int32_t)z;
		}
	}
	// Truncates each channel in single precision. Results are compared exactly, so even the form
	// of this sum matters: 255 * (1 - 128 / 255) comes out just under 127 and gives 126.
	static uint32_t Mix(uint32_t c, int32_t r, int32_t g, int32_t b, float fWeight, float fRest)
	{
		return PackRGB((uint32_t)(int32_t)(ChannelR(c) * fRest + r * fWeight),
			(uint32_t)(int32_t)(ChannelG(c) * fRest + g * fWeight), (uint32_t)(int32_t)(ChannelB(c) * fRest + b * fWeight));
	}

	std::vector<uint32_t> pixels;
	std::vector<int32_t> depths;
	std::vector<Span> spans;
	int32_t nBias = 0;
	bool bVertex = false;
	int32_t nModWeight = -1;
	uint32_t nModColour = 0;
	int32_t nAlpha = -1;
	bool bAdd = false;
};

// The modes both renderers are set to.
struct Modes {
	const char* name;
	bool bVertex;
	int32_t nModWeight;  // -1: off
	uint32_t nModColour;
	int32_t nAlpha;  // -1: off
	bool bAdd;
};

// The mesh test picks rows 0, 1 and 5 by position, so a new row belongs at the end.
const Modes MODES[] = {
	{"plain", false, -1, 0, -1, false},
	{"vertex colours", true, -1, 0, -1, false},
	{"modulate", false, 100, 0x3080C0, -1, false},
	{"alpha", false, -1, 0, 77, false},
	{"add", false, -1, 0, -1, true},
	{"vertex colours, modulate and alpha", true, 200, 0xF01020, 180, false},
	{"vertex colours and add", true, -1, 0, -1, true},
};

class RenderWalkTest : public RendererTest {
protected:
	void SetUp() override
	{
		RendererTest::SetUp();
		uint32_t* pTexels = reinterpret_cast<uint32_t*>(tex.GetBits());
		// About one texel in nine is the key, so most triangles of any size contain holes.
		for (uint32_t i = 0; i < tex.GetPixelNum(); ++i) pTexels[i] = Next() % 9 == 0 ? SPRITE_KEY : Next() & 0xFFFFFF;
	}
	// A 64-bit linear congruential generator. It returns the upper 31 bits, as the low bits of
	// such a generator repeat after short periods; the result's top bit is therefore 0.
	uint32_t Next()
	{
		nSeed = nSeed * 6364136223846793005ull + 1442695040888963407ull;
		return (uint32_t)(nSeed >> 33);
	}
	// Both limits are included: Between(0, 300) picks from 301 values.
	int32_t Between(int32_t lo, int32_t hi) { return lo + (int32_t)(Next() % (uint32_t)(hi - lo + 1)); }
	void SetModes(const Modes& m)
	{
		render.ClearVertexColor();
		render.ClearColor();
		render.ClearBlend();
		if (m.bVertex) render.SetVertexColor();
		// The test for -1 must come before the cast, which would turn off into a weight of 255.
		if (m.nModWeight >= 0)
			render.SetColor((uint8_t)m.nModWeight, (uint8_t)ChannelR(m.nModColour), (uint8_t)ChannelG(m.nModColour),
				(uint8_t)ChannelB(m.nModColour));
		if (m.nAlpha >= 0) render.SetAlpha((uint8_t)m.nAlpha);
		if (m.bAdd) render.SetAdd();
		plain.bVertex = m.bVertex;
		plain.nModWeight = m.nModWeight;
		plain.nModColour = m.nModColour;
		plain.nAlpha = m.nAlpha;
		plain.bAdd = m.bAdd;
	}
	// The same screen and cleared depths for both.
	void Restart()
	{
		render.ClearZ();
		// A varied screen makes a blend that reads the wrong pixel show up.
		uint32_t* pPixels = reinterpret_cast<uint32_t*>(screen.GetBits());
		for (uint32_t i = 0; i < screen.GetPixelNum(); ++i) pPixels[i] = Next() & 0xFFFFFF;
		std::memcpy(plain.pixels.data(), screen.GetBits(), WALK_W * WALK_H * 4);
		std::fill(plain.depths.begin(), plain.depths.end(), RENDER_Z_CLEAR);
	}
	::testing::AssertionResult Same() const
	{
		const uint32_t* p = reinterpret_cast<const uint32_t*>(screen.GetBits());
		if (std::memcmp(p, plain.pixels.data(), WALK_W * WALK_H * 4) == 0 &&
			std::memcmp(render.GetZBuffer(), plain.depths.data(), WALK_W * WALK_H * 4) == 0)
			return ::testing::AssertionSuccess();
		// The comparison above has already failed here; the loop finds the first differing place
		// for the message.
		for (int i = 0; i < WALK_W * WALK_H; ++i) {
			if (p[i] != plain.pixels[i])
				return ::testing::AssertionFailure()
					<< "pixel " << i % WALK_W << "," << i / WALK_W << std::hex << " 0x" << p[i] << " not 0x" << plain.pixels[i];
			if (render.GetZBuffer()[i] != plain.depths[i])
				return ::testing::AssertionFailure() << "depth at " << i % WALK_W << "," << i / WALK_W << " "
													 << render.GetZBuffer()[i] << " not " << plain.depths[i];
		}
		return ::testing::AssertionSuccess();
	}
	// Far off the screen or on the guard band's edges.
	int32_t FarCoordinate(int32_t nSide)
	{
		// All three choices stay within the 16-bit band, so the corner is still drawable and the
		// edge walk is tested over its longest runs.
		switch (Next() % 3) {
		case 0: return Between(-32768, 32767);
		case 1: return Next() % 2 ? 32767 : -32768;
		default: return Between(-400, nSide + 400);
		}
	}
	CRenderCorner RandomCorner()
	{
		// Texture coordinates run past 16 bits and colours past 0 to 255, so the cuts made in
		// ToCorner are exercised too.
		CRenderCorner c{Between(-20, WALK_W + 20), Between(-20, WALK_H + 20), (float)(Next() % 65536) / 65536.0f,
			Between(-40000, 40000), Between(-40000, 40000), Between(-20, 275), Between(-20, 275), Between(-20, 275), Between(-20, 275)};
		// Quarter depths make exact ties between triangles common.
		if (Next() % 8 == 0) c.z = (float)(Next() % 4) / 4.0f;
		if (Next() % 4 == 0) {
			c.u = Between(0, 300);
			c.v = Between(0, 300);
		}
		return c;
	}
	// Three corners near the screen, a few pixels apart, tens or the whole
	// screen; some sharing a row, a column or a corner, some on one line;
	// some with one far off the screen.
	void RandomTriangle(CRenderCorner* c)
	{
		for (int k = 0; k < 3; ++k) c[k] = RandomCorner();
		static constexpr int32_t REACHES[] = {6, 40, 0};
		const int32_t nReach = REACHES[Next() % 3];
		// A reach of 0 skips the loop and leaves the corners spread over the whole screen.
		for (int k = 1; k < 3 && nReach; ++k) {
			c[k].x = c[0].x + Between(-nReach, nReach);
			c[k].y = c[0].y + Between(-nReach, nReach);
		}
		switch (Next() % 10) {
		case 0: c[1].y = c[0].y; break;
		case 1: c[2].y = c[1].y; break;
		case 2: c[1].x = c[0].x; break;
		case 3: c[2].x = c[0].x, c[1].y = c[0].y; break;
		case 4: c[1].x = c[0].x, c[1].y = c[0].y; break;
		case 5: c[1].y = c[2].y = c[0].y; break;
		case 6:  // on one line
			c[2].x = c[0].x + 2 * (c[1].x - c[0].x);
			c[2].y = c[0].y + 2 * (c[1].y - c[0].y);
			break;
		default: break;
		}
		// Done last, so it can pull apart a shape made above, such as three corners on one line.
		if (Next() % 8 == 0) {
			CRenderCorner& far = c[Next() % 3];
			if (Next() % 2)
				far.x = FarCoordinate(WALK_W);
			else
				far.y = FarCoordinate(WALK_H);
		}
	}

	uint64_t nSeed = 1;
	CPlainRender plain;
};

TEST_F(RenderWalkTest, TrianglesGiveThePlainWalksPixelsAndDepths)
{
	const uint32_t* pTex = reinterpret_cast<const uint32_t*>(tex.GetBits());
	for (const Modes& m : MODES) {
		SetModes(m);
		for (int nBatch = 0; nBatch < 20; ++nBatch) {
			// Once per batch, so a hundred triangles overlap and the depth test meets older
			// drawings.
			Restart();
			// Every fourth batch gets a bias, which may exceed the 65535 of a depth of 1. The
			// others set 0, because a bias stays on the renderer.
			const int32_t nBias = nBatch % 4 == 0 ? Between(-70000, 70000) : 0;
			render.SetDepthBias(nBias);
			plain.nBias = nBias;
			for (int i = 0; i < 100; ++i) {
				CRenderCorner c[3];
				RandomTriangle(c);
				render.FillTriangle(&screen, &tex, c[0], c[1], c[2]);
				plain.Triangle(pTex, c[0], c[1], c[2]);
				ASSERT_TRUE(Same()) << m.name << ", batch " << nBatch << ", triangle " << i << ": " << c[0].x << ","
									<< c[0].y << " " << c[1].x << "," << c[1].y << " " << c[2].x << "," << c[2].y;
			}
		}
	}
	// Every depth drawn is cleared.
	render.ClearZ();
	for (int i = 0; i < WALK_W * WALK_H; ++i) ASSERT_EQ(render.GetZBuffer()[i], RENDER_Z_CLEAR) << i;
}

// Meshes: the faces the plain projection finds facing the camera and
// between the planes, each drawn the plain way.
TEST_F(RenderWalkTest, MeshesGiveThePlainProjectionsPixelsAndDepths)
{
	const uint32_t* pTex = reinterpret_cast<const uint32_t*>(tex.GetBits());
	Mat44 world, turn, spin;
	for (const Modes& m : {MODES[0], MODES[1], MODES[5]}) {
		SetModes(m);
		// The last mesh has 5000 vertices, the others at most 200.
		for (int nMesh = 0; nMesh < 30; ++nMesh) {
			Restart();
			// A blob of vertices about a point before the camera, turned.
			std::vector<Vertex> vertices((size_t)(nMesh == 29 ? 5000 : Between(3, 200)));
			// The blob lies 2 to 32 units away and can reach over 4 units from its centre, so some
			// faces cross the near plane and must be dropped.
			const float fDepth = 2.0f + (float)(Next() % 3000) / 100.0f, fSize = 0.2f + (float)(Next() % 400) / 100.0f;
			for (Vertex& v : vertices) {
				const auto fOffset = [&] { return ((float)(Next() % 2001) / 1000.0f - 1.0f) * fSize; };
				// Next leaves the top bit clear, so the weight in the colour's top byte stays
				// between 0 and 127.
				v = Vertex{fOffset(), fOffset(), fOffset(), 0, 0, 0, Next(), (float)(Next() % 1000) / 250.0f - 2.0f,
					(float)(Next() % 1000) / 250.0f - 2.0f};
			}
			std::vector<uint16_t> indices((size_t)Between(1, 300) * 3);
			// Index 60000 lies past even the largest mesh and drops its face. Repeated indices
			// give faces without area.
			for (uint16_t& n : indices) n = (uint16_t)(Next() % 50 == 0 ? 60000 : Next() % vertices.size());
			Mesh mesh;
			mesh.nVerticesNum = (int32_t)vertices.size();
			mesh.pVertices = vertices.data();
			mesh.nFacesNum = (int32_t)indices.size() / 3;
			mesh.pIndices = indices.data();
			MatMul(&world, MatRotateY(&turn, (float)(Next() % 628) / 100.0f), MatRotateX(&spin, (float)(Next() % 628) / 100.0f));
			// The product holds rotations alone, so the position is written into the last column
			// afterwards. A sideways shift of up to the depth puts some blobs partly outside the
			// view.
			world.m[0][3] = ((float)(Next() % 2001) / 1000.0f - 1.0f) * fDepth;
			world.m[1][3] = ((float)(Next() % 2001) / 1000.0f - 1.0f) * fDepth;
			world.m[2][3] = fDepth;
			render.SetWorld(&world);
			render.ResetTriangleCount();
			render.DrawMesh(&screen, &mesh, &tex);

			Mat44 viewWorld;
			MatMul(&viewWorld, &render.GetView(), &world);
			const Mat44Columns toCamera = MatColumns(viewWorld), toScreen = MatColumns(render.GetProjection());
			int32_t nFaces = 0;
			for (int32_t f = 0; f < mesh.nFacesNum; ++f) {
				const uint16_t* pIndex = &indices[(size_t)f * 3];
				if (pIndex[0] >= mesh.nVerticesNum || pIndex[1] >= mesh.nVerticesNum || pIndex[2] >= mesh.nVerticesNum)
					continue;
				Vec3 cam[3];
				for (int k = 0; k < 3; ++k) {
					const Vertex& v = vertices[pIndex[k]];
					cam[k] = TransformPoint(toCamera, Vec3(v.x, v.y, v.z));
				}
				Vec3 e1, e2, n;
				Vec3Sub(&e1, &cam[1], &cam[0]);
				Vec3Sub(&e2, &cam[2], &cam[0]);
				Vec3Cross(&n, &e1, &e2);
				// The sign of the normal's z in camera space decides: corners (-1, -1, 5), (-1, 1,
				// 5), (1, -1, 5) give -4 and face the camera. The negated test also drops faces
				// without area and NaN.
				if (!(n.z < 0)) continue;
				CRenderCorner c[3];
				bool bOnScreen = true;
				for (int k = 0; k < 3; ++k) {
					const Vertex& v = vertices[pIndex[k]];
					const Vec3 p = TransformPoint(toScreen, cam[k]);
					// Maps -1 to 1 onto the screen with y turned over, so p.y 1 is row 0 and -1 is
					// row 120.
					const float fX = WALK_W / 2 + WALK_W / 2 * p.x, fY = WALK_H / 2 - WALK_H / 2 * p.y;
					const float fU = 256.0f * v.u, fV = 256.0f * v.v;
					// Tests whether the truncated value fits: 32767.9 becomes 32767 and passes.
					// NaN fails both comparisons.
					const auto fFits = [](float f, float lo, float hi) { return f > lo - 1.0f && f < hi + 1.0f; };
					const float fHalf = (float)(INT32_MAX / 2);
					// Has to precede the casts below, since casting a float that does not fit an
					// int is undefined.
					if (!(p.z >= 0 && p.z <= 1 && fFits(fX, -32768, 32767) && fFits(fY, -32768, 32767) &&
							fFits(fU, -fHalf - 1, fHalf) && fFits(fV, -fHalf - 1, fHalf))) {
						bOnScreen = false;
						continue;
					}
					c[k] = CRenderCorner{(int32_t)fX, (int32_t)fY, p.z, (int32_t)fU, (int32_t)fV, (int32_t)ChannelR(v.colour),
						(int32_t)ChannelG(v.colour), (int32_t)ChannelB(v.colour), (int32_t)(v.colour >> 24)};
				}
				if (!bOnScreen) continue;
				// Counts chosen faces, even one that turns out to cover no pixel.
				++nFaces;
				// Faces go in index order, as ties in depth and blended colours depend on what was
				// drawn first.
				plain.Triangle(pTex, c[0], c[1], c[2]);
			}
			// Checked before the pixels, so a wrong choice of faces is told apart from a wrong
			// fill.
			ASSERT_EQ(render.GetTriangleCount(), nFaces) << m.name << ", mesh " << nMesh;
			ASSERT_TRUE(Same()) << m.name << ", mesh " << nMesh;
		}
	}
}

}  // namespace
