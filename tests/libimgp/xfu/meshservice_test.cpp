/*
 * Checks the mesh helpers against known geometry: projection and picking against pixels the
 * renderer really drew, the rest mainly against values worked out by hand. The fixture supplies a
 * screen, a renderer and a texture of one colour, so a drawn pixel is recognised by that colour
 * alone. Tests that draw set their matrices first, then call DrawMesh, then read the screen back.
 * Several vertex tests call one helper after another on the same mesh, and later expectations rest
 * on what earlier calls wrote or left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "libimgp/xfu/xbillboardbeam.h"
#include "libimgp/xfu/xcore.h"
#include "libimgp/xfu/xservice.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/rendertest.h"
#include "tests/fixtures/vec3near.h"

namespace {

constexpr uint32_t INK = 0x00C04020;

Mat44 Identity()
{
	Mat44 m;
	return *MatIdentity(&m);
}

Mat44 Translate(float x, float y, float z)
{
	Mat44 m;
	return *MatTranslate(&m, x, y, z);
}

Mat44 Projection()
{
	Mat44 m;
	return *MatPerspective(&m, RENDER_NEAR, RENDER_FAR, RENDER_FOV);
}

// A camera at (1, 2, -6) looking at (0.5, 0.5, 2).
Mat44 View()
{
	Mat44 m;
	const Vec3 eye(1, 2, -6), target(0.5f, 0.5f, 2), up(0, 1, 0);
	return *MatLookAt(&m, &eye, &target, &up, 0);
}

void SetNormal(Vertex* p, float x, float y, float z)
{
	p->nx = x, p->ny = y, p->nz = z;
}

class MeshService : public RendererTest {
protected:
	void SetUp() override
	{
		// The base set-up has to come first; filling the whole texture then makes the sampled
		// texel irrelevant, so coordinates cannot affect whether a pixel equals INK.
		RendererTest::SetUp();
		Fill(tex, INK);
	}
	// One triangle, clockwise as the camera sees it.
	void MakeTriangle(Mesh* pMesh, const Vec3& a, const Vec3& b, const Vec3& c)
	{
		// The mesh must be created before its vertices and indices are written. A failed ASSERT
		// here leaves only this helper, not the calling test.
		ASSERT_EQ(pMesh->Create(3, 1), 1);
		const Vec3 corners[3] = {a, b, c};
		for (int k = 0; k < 3; ++k) {
			pMesh->pVertices[k] = Vertex{corners[k].x, corners[k].y, corners[k].z, 0, 0, -1, 0xFFFFFFFF, 0.5f, 0.5f};
			pMesh->pIndices[k] = (uint16_t)k;
		}
	}
};

TEST_F(MeshService, ProjectedVerticesLieWhereTheRendererDrawsThem)
{
	const Mat44 world = Translate(0.2f, -0.1f, 1), view = View(), projection = Projection();
	Mesh cMesh;
	MakeTriangle(&cMesh, Vec3(-1, -1, 0), Vec3(0, 2, 0), Vec3(2, -1, 0));
	render.SetProjection(&projection);
	render.SetView(&view);
	render.SetWorld(&world);
	render.DrawMesh(&screen, &cMesh, &tex);
	// The drawn pixels' bounds against the projected corners' bounds.
	int nLeft = 160, nRight = -1, nTop = 120, nBottom = -1;
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x)
			if (At(screen, x, y) == INK) {
				nLeft = std::min(nLeft, x), nRight = std::max(nRight, x);
				nTop = std::min(nTop, y), nBottom = std::max(nBottom, y);
			}
	// nRight is still -1 when no pixel was drawn, and the bounds would then say nothing.
	ASSERT_GE(nRight, 0);
	float fLeft = 1e9f, fRight = -1e9f, fTop = 1e9f, fBottom = -1e9f;
	for (int k = 0; k < 3; ++k) {
		const Vertex& v = cMesh.pVertices[k];
		Vec3 p;
		ProjectPoint(&p, Vec3(v.x, v.y, v.z), world, view, projection);
		float u, w;
		ProjectToUV(&u, &w, Vec3(v.x, v.y, v.z), world, view, projection);
		// Projected x and y run from -1 to 1 over the 160 by 120 screen, and y points up: x = 0 is
		// column 80, while y = 1 is row 0.
		EXPECT_NEAR(u * 160, 80 + 80 * p.x, 1e-3f);
		EXPECT_NEAR(w * 120, 60 - 60 * p.y, 1e-3f);
		// A corner between the near and far planes has a depth strictly between 0 and 1.
		EXPECT_GT(p.z, 0);
		EXPECT_LT(p.z, 1);
		fLeft = std::min(fLeft, u * 160), fRight = std::max(fRight, u * 160);
		fTop = std::min(fTop, w * 120), fBottom = std::max(fBottom, w * 120);
	}
	// The last pixel of a row is never drawn.
	EXPECT_NEAR(nLeft, fLeft, 1.5f);
	EXPECT_NEAR(nRight + 1, fRight, 1.5f);
	EXPECT_NEAR(nTop, fTop, 1.5f);
	EXPECT_NEAR(nBottom, fBottom, 1.5f);
}

TEST_F(MeshService, APickRayHitsWhatTheRendererDrewAtThatPixel)
{
	const Mat44 view = View(), projection = Projection();
	const Mat44 world = Identity();
	const Vec3 a(-1, -1, 1), b(0, 2, 1), c(2, -1, 1);
	Mesh cMesh;
	MakeTriangle(&cMesh, a, b, c);
	render.SetProjection(&projection);
	render.SetView(&view);
	render.SetWorld(&world);
	render.DrawMesh(&screen, &cMesh, &tex);
	int nHits = 0, nDrawn = 0;
	for (int y = 0; y < 120; y += 3) {
		// Every third pixel is sampled. Stopping before 159 leaves out the last column, which
		// would otherwise be a sample because 159 is a multiple of 3.
		for (int x = 0; x < 159; x += 3) {
			Vec3 direction, origin;
			// The ray goes through the middle of the pixel, hence the halves.
			PickRay(&direction, &origin, x + 0.5f, y + 0.5f, 160, 120, projection, view);
			float t, u, v;
			const int nHit = IntersectTriangle(origin, direction, a, b, c, &t, &u, &v);
			const bool bDrawn = At(screen, x, y) == INK;
			// Pixels on the triangle's outline may go either way.
			if (bDrawn != (nHit == 1)) continue;
			nHits += nHit;
			nDrawn += bDrawn;
		}
	}
	// Only pixels where drawing and picking agree are counted, so this demands a sizeable area
	// that was both drawn and hit; an empty picture cannot pass.
	EXPECT_GT(nDrawn, 50);
	EXPECT_EQ(nHits, nDrawn);
	Vec3 direction, origin;
	PickRay(&direction, &origin, 80, 60, 160, 120, projection, view);
	ExpectNear(origin, Vec3(1, 2, -6));
}

TEST_F(MeshService, RaysMeetTrianglesOnlyFromTheFront)
{
	// Seen from negative z this triangle is clockwise. u is the weight of b and v the weight of c,
	// so the point (0.25, 0.25) gives 0.25 for both, and t is the distance 2 along the unit
	// direction.
	const Vec3 a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
	float t, u, v;
	ASSERT_EQ(IntersectTriangle(Vec3(0.25f, 0.25f, -2), Vec3(0, 0, 1), a, b, c, &t, &u, &v), 1);
	EXPECT_FLOAT_EQ(t, 2);
	EXPECT_FLOAT_EQ(u, 0.25f);
	EXPECT_FLOAT_EQ(v, 0.25f);
	EXPECT_EQ(IntersectTriangle(Vec3(0.25f, 0.25f, 2), Vec3(0, 0, -1), a, b, c, &t, &u, &v), 0);
	// A ray through the edge from a to b still counts as a hit, with v exactly 0 there.
	EXPECT_EQ(IntersectTriangle(Vec3(0, 0.5f, -2), Vec3(0, 0, 1), a, b, c, &t, &u, &v), 1);
	EXPECT_EQ(v, 0);
	EXPECT_EQ(IntersectTriangle(Vec3(2, 2, -2), Vec3(0, 0, 1), a, b, c, &t, &u, &v), 0);
	// This ray runs parallel to the triangle's plane and so never meets it.
	EXPECT_EQ(IntersectTriangle(Vec3(0, 0, -2), Vec3(1, 0, 0), a, b, c, &t, &u, &v), 0);
}

TEST_F(MeshService, BoxesPlanesAndQuads)
{
	const Vec3 lo(0, 0, 0), hi(1, 2, 3);
	// The upper corner is passed before the lower one, and points on the faces count as inside.
	EXPECT_EQ(PointInBox(hi, lo, Vec3(1, 1, 1)), 1);
	EXPECT_EQ(PointInBox(hi, lo, Vec3(0.5f, 2, 3)), 1);
	EXPECT_EQ(PointInBox(hi, lo, Vec3(0.5f, 2.01f, 3)), 0);
	const Plane ground{0, 1, 0, -1};  // y = 1
	Vec3 hit;
	// The last argument is a second point of the line, not a direction: each step is (2, -1, 0),
	// and two steps from (0, 3, 0) reach (4, 1, 0), beyond that second point.
	ASSERT_EQ(RayPlane(&hit, ground, Vec3(0, 3, 0), Vec3(2, 2, 0)), 1);
	ExpectNear(hit, Vec3(4, 1, 0));
	EXPECT_EQ(RayPlane(&hit, ground, Vec3(0, 3, 0), Vec3(2, 3, 5)), 0);
	const Vec3 quad[4] = {Vec3(0, 1, 0), Vec3(0, 1, 2), Vec3(2, 1, 2), Vec3(2, 1, 0)};
	const struct {
		Vec3 start, end;
		int nResult;
	} segments[] = {
		{Vec3(1, 3, 1), Vec3(1, 0, 1), 1},
		{Vec3(1, 3, 1), Vec3(1, 2, 1), 0},
		{Vec3(3, 3, 1), Vec3(3, 0, 1), 0},
		{Vec3(1.5f, 0, 0.5f), Vec3(0.5f, 2, 1.5f), 1},
		{Vec3(1, 3, -0.5f), Vec3(1, -1, -0.5f), 0},
	};
	// A segment counts only if it crosses the plane inside the quad, from either side. The fourth
	// rises through (1, 1, 1) and passes; the second stops at y = 2, and the third and fifth cross
	// outside the square.
	for (const auto& s : segments) EXPECT_EQ(SegmentQuad(s.start, s.end, quad, ground), s.nResult);
	EXPECT_FLOAT_EQ(AngleBetween(Vec3(1, 0, 0), Vec3(0, 1, 0)), (float)M_PI / 2);
	// The dot product of these vectors is 1.0001, outside the range of acos; the angle must still
	// be 0 rather than NaN.
	EXPECT_FLOAT_EQ(AngleBetween(Vec3(1, 0, 0), Vec3(1.0001f, 0, 0)), 0);
}

TEST_F(MeshService, InverseMatricesUndoTheirMatrix)
{
	const Mat44 m = MatProduct(View(), Translate(1, 2, 3));
	Mat44 inverse;
	ASSERT_TRUE(MatInverse(&inverse, &m));
	const Mat44 product = MatProduct(inverse, m);
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j, 1e-5f);
	Mat44 zero;
	// A zero matrix has determinant 0, so there is no inverse and the result is null.
	EXPECT_FALSE(MatInverse(&inverse, MatZero(&zero)));
}

TEST_F(MeshService, ProjectiveCoordinatesStayInsideTheTexture)
{
	Mesh cMesh;
	ASSERT_EQ(cMesh.Create(4, 0), 1);
	// The middle two points project far outside the picture and the last lies behind the camera;
	// all must still end up between 0 and 0.9.
	const Vec3 points[4] = {Vec3(0, 0, 5), Vec3(100, -100, 5), Vec3(-100, 100, 5), Vec3(0, 0, -5)};
	for (int k = 0; k < 4; ++k) cMesh.pVertices[k] = Vertex{points[k].x, points[k].y, points[k].z, 0, 0, 0, 0, 0, 0};
	SetProjectiveUV(&cMesh, Identity(), Identity(), Projection());
	EXPECT_FLOAT_EQ(cMesh.pVertices[0].u, 0.53f);
	EXPECT_FLOAT_EQ(cMesh.pVertices[0].v, 0.53f);
	for (int k = 0; k < 4; ++k) {
		for (float f : {cMesh.pVertices[k].u, cMesh.pVertices[k].v}) {
			EXPECT_GE(f, 0);
			EXPECT_LE(f, 0.9f);
		}
	}
}

TEST_F(MeshService, LightsAndNormalsGiveCoordinatesAndColours)
{
	Mesh cMesh;
	ASSERT_EQ(cMesh.Create(3, 0), 1);
	// The 0.7 coordinates are markers: a vertex that still has them afterwards was skipped.
	for (int k = 0; k < 3; ++k) cMesh.pVertices[k] = Vertex{0, 0, 0, 0, 0, 0, 0x12345678, 0.7f, 0.7f};
	SetNormal(&cMesh.pVertices[0], 0, 0, -1);  // toward the camera
	SetNormal(&cMesh.pVertices[1], 0, 0, 1);   // away
	SetNormal(&cMesh.pVertices[2], 0.6f, 0.8f, 0);
	// The world turns nothing; the light shines along -z, at the camera.
	const Vec3 light(0, 0, -1);
	// The world only moves the mesh, which must not change the normals. Their dot products with
	// the light are 1, -1 and 0: the first and third are written, the negative one is skipped.
	SetLightUV(&cMesh, Translate(5, 0, 0), Identity(), light);
	EXPECT_EQ(cMesh.pVertices[0].u, 1);
	EXPECT_EQ(cMesh.pVertices[1].u, 0.7f);  // not facing
	EXPECT_EQ(cMesh.pVertices[2].v, 0);
	// Unlike SetLightUV, the ramp also writes vertices facing away, so the second vertex goes from
	// 0.7 to 0.
	SetLightRampUV(&cMesh, Translate(5, 0, 0), light);
	EXPECT_FLOAT_EQ(cMesh.pVertices[0].u, 0.5f);
	EXPECT_FLOAT_EQ(cMesh.pVertices[1].u, 0);
	// Normal components from -1 to 1 are mapped to 0 to 1: 0.5 + 0.6 / 2 = 0.8 and 0.5 + 0.8 / 2 =
	// 0.9.
	SetEnvMapUV(&cMesh, Identity(), Identity());
	EXPECT_FLOAT_EQ(cMesh.pVertices[2].u, 0.8f);
	EXPECT_FLOAT_EQ(cMesh.pVertices[2].v, 0.9f);
	SetSpecularGrey(&cMesh, Identity(), Vec3(0, 0.6f, -0.8f));
	EXPECT_EQ(cMesh.pVertices[0].colour, 0xFF535353u);  // 0.8^5 x 255 = 83.6
	EXPECT_EQ(cMesh.pVertices[1].colour, 0xFF000000u);
	// The alphas follow (d + 1) / 2 for the normal against the unit direction, here -z: d = 1, -1
	// and 0 give 255, 0 and 127. The colour itself becomes white, replacing the grey.
	SetGradientAlpha(&cMesh, Translate(0, 3, 0), Vec3(0, 0, 0), Vec3(0, 0, -2));
	EXPECT_EQ(cMesh.pVertices[0].colour, 0xFFFFFFFFu);
	EXPECT_EQ(cMesh.pVertices[1].colour, 0x00FFFFFFu);
	EXPECT_EQ(cMesh.pVertices[2].colour, 0x7FFFFFFFu);
}

TEST_F(MeshService, LightColourChannelsSaturate)
{
	Mesh cMesh;
	ASSERT_EQ(cMesh.Create(2, 0), 1);
	cMesh.pVertices[0] = Vertex{0, 0, 0, 0, 0, -1, 0, 0, 0};
	cMesh.pVertices[1] = Vertex{0, 0, 0, 0.6f, 0, -0.8f, 0, 0, 0};
	// After the direction come three ambient channels, three diffuse channels and the exponent.
	// Only the low byte of a channel counts: 0x1FF acts as 255 and 0x100 | 250 as 250.
	const CLightColour light{Vec3(0, 0, -1), 100, 0x1FF, 3, 200, 10, 0x100 | 250, 2};
	SetLightColour(&cMesh, Identity(), light);
	// d = 1: 200 + 100 saturates, 10 + 255 saturates, 250 + 3.
	EXPECT_EQ(cMesh.pVertices[0].colour, 0xFFFFFFFDu);
	// d = 0.8^2 = 0.64: 128 + 100, 6 + 255 saturates, 160 + 3.
	EXPECT_EQ(cMesh.pVertices[1].colour, 0xFFE4FFA3u);
}

TEST_F(MeshService, MaterialsColourTheirRangesOnly)
{
	Mesh cMesh;
	ASSERT_EQ(cMesh.Create(4, 0), 1);
	for (int k = 0; k < 4; ++k) cMesh.pVertices[k] = Vertex{0, 0, 0, 0, 0, -1, 0x11111111, 0, 0};
	MaterialSet cSet;
	ASSERT_EQ(cSet.Create(2), 1);
	cSet.Get(0)->colour[0] = MaterialColour{1, 0.5f, 0, 0};
	cSet.Get(0)->nFirstVertex = 3;
	cSet.Get(0)->nVertexNum = 5;  // past the mesh
	cSet.Get(1)->colour[0] = MaterialColour{0, 0, 2, 0};
	cSet.Get(1)->nFirstVertex = 1;
	cSet.Get(1)->nVertexNum = 1;
	SetMaterialColours(&cMesh, cSet);
	std::vector<uint32_t> colours;
	for (int k = 0; k < 4; ++k) colours.push_back(cMesh.pVertices[k].colour);
	// Vertices 0 and 2 belong to no range and keep their colour. The range running past the mesh
	// stops at vertex 3, blue 2 is limited to 255, 0.5 truncates to 0x7F, and alpha is full
	// although the materials have 0.
	EXPECT_EQ(colours, (std::vector<uint32_t>{0x11111111, 0xFF0000FF, 0x11111111, 0xFFFF7F00}));
	SetMaterialLighting(&cMesh, cSet, Identity(), Vec3(0, 0, -1));
	EXPECT_EQ(cMesh.pVertices[3].colour, 0xFFFFB266u);  // 0.6 + 0.4, 0.3 + 0.4, 0 + 0.4
	CAssertCapture asserts;
	// The set holds materials 0 and 1, so index 2 is reported.
	SetMaterialColour(&cMesh, cSet, 2);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"0"});
	SetVertexColour(&cMesh, 0x01020304);
	EXPECT_EQ(cMesh.pVertices[2].colour, 0x01020304u);
}

TEST_F(MeshService, ShadowsFallAlongTheLightOntoTheGround)
{
	Mesh cSrc, cDst;
	MakeTriangle(&cSrc, Vec3(1, 2, 0), Vec3(0, 0, 0), Vec3(0, 1, 1));
	ASSERT_EQ(Mesh::Copy(&cDst, cSrc), 1);
	// The world lifts the corner (1, 2, 0) to (1, 3, 0); three times the light's direction then
	// brings it to (4, 0, 1.5) on the ground y = 0.
	MakePlanarShadow(&cDst, cSrc, Translate(0, 1, 0), Vec3(1, -1, 0.5f));
	ExpectNear(Vec3(cDst.pVertices[0].x, cDst.pVertices[0].y, cDst.pVertices[0].z), Vec3(4, 0, 1.5f));
	EXPECT_EQ(cDst.pVertices[0].colour, 0x80323232u);
	const Vertex before = cDst.pVertices[1];
	// Horizontal light never reaches the ground, so the shadow made before stays in cDst.
	MakePlanarShadow(&cDst, cSrc, Identity(), Vec3(1, 0, 0));
	EXPECT_EQ(cDst.pVertices[1].x, before.x);
	Mesh cMid;
	ASSERT_EQ(Mesh::Copy(&cMid, cSrc), 1);
	LerpPositions(&cMid, cSrc, cDst, 0.25f);
	// The factor weights the first source: a quarter of cSrc's 1 plus three quarters of the
	// shadow's 4, which survived the horizontal light.
	EXPECT_FLOAT_EQ(cMid.pVertices[0].x, 0.25f * 1 + 0.75f * 4);
}

TEST_F(MeshService, AQuadMeshFacesTheCamera)
{
	Mesh cQuad;
	ASSERT_EQ(MakeQuadMesh(&cQuad), 1);
	EXPECT_EQ(cQuad.nVerticesNum, 4);
	EXPECT_EQ(cQuad.GetIndexNum(), 6);
	EXPECT_EQ(cQuad.pVertices[2].u, 1);
	EXPECT_EQ(cQuad.pVertices[2].colour, 0x9bffffffu);
	const Mat44 world = Translate(0, 0, 3);
	render.SetWorld(&world);
	render.DrawMesh(&screen, &cQuad, &tex);
	EXPECT_EQ(At(screen, 80, 60), INK);
	EXPECT_EQ(render.GetTriangleCount(), 2);
}

TEST_F(MeshService, ABeamFadesAlongItsPointsAndFacesTheEye)
{
	CXBillboardBeam cBeam;
	// Each point owns two vertices, one per side, so two points make four vertices and two faces.
	// Alpha falls from full at the first point to none at the last, while v rises from 0 to 1.
	ASSERT_EQ(cBeam.Create(2), 1);
	const Mesh& m = cBeam.mesh;
	ASSERT_EQ(m.nVerticesNum, 4);
	ASSERT_EQ(m.nFacesNum, 2);
	EXPECT_EQ(m.pVertices[0].colour, 0xFFFFFFFFu);
	EXPECT_EQ(m.pVertices[1].v, 0);
	EXPECT_EQ(m.pVertices[2].colour, 0x00FFFFFFu);
	EXPECT_EQ(m.pVertices[3].v, 1);
	EXPECT_FLOAT_EQ(m.pVertices[3].y, 0.2f);
	EXPECT_FLOAT_EQ(m.pVertices[3].x, 0.25f);
	// The sides stand across the beam and the line to the eye, the half width
	// times the sine between the two.
	cBeam.SetPoint(1, Vec3(0, 2, 0));
	const Mat44 view = View();
	// Update receives only the view matrix, so it has to recover the eye from it.
	cBeam.Update(view);
	const Vec3 eye(1, 2, -6);
	for (int k = 0; k < 4; ++k) {
		const Vertex& v = m.pVertices[k];
		const Vec3 p(v.x, v.y, v.z), point = k < 2 ? Vec3(0, 0, 0) : Vec3(0, 2, 0);
		Vec3 side, toEye;
		Vec3Sub(&side, &p, &point);
		Vec3Sub(&toEye, &eye, &point);
		const Vec3 a = Vec3Unit(toEye);
		// At the origin the unit vector to the eye has sine sqrt(37 / 41) with the beam, giving
		// 0.475; at (0, 2, 0) the eye is level with the point and the full 0.5 remains.
		EXPECT_NEAR(Vec3Length(&side), 0.5f * std::sqrt(a.x * a.x + a.z * a.z), 1e-5f);
		EXPECT_NEAR(Vec3Dot(&side, &toEye), 0, 1e-4f);
		EXPECT_NEAR(side.y, 0, 1e-5f);
	}
	CAssertCapture asserts;
	cBeam.SetPoint(2, Vec3());
	CXBillboardBeam cShort;
	// A single point has no direction to stretch along, so the beam needs at least two.
	EXPECT_EQ(cShort.Create(1), 0);
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"no<nNumPoint_", "nNumP >= 2"}));
}

}  // namespace
