/*
 * Checks how CDrawVisitor turns sprite, quad, frame and mesh records into screen pixels. The base
 * fixture paints texture bank 0, its 8-bit counterpart and the screen in known colours; a test
 * then fills in a record, passes it to a Draw method and reads pixels back. Derived fixtures add a
 * four-colour strip for frames and a one-triangle mesh. The last two tests register sprites with a
 * process instead and let GosDraw do the drawing, which brings in layer order and clearing between
 * frames. Screen, depth buffer and map scroll are shared state, so steps that draw twice in one
 * place reset whatever would hide the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/mat44.h"
#include "libimgp/render3d.h"
#include "libimgp/xfu/mesh.h"
#include "system/drawvisitor.h"
#include "system/gos.h"
#include "system/meshbank.h"
#include "system/sprite/mapscroll.h"
#include "system/sprite/spriteflags.h"
#include "system/sprite/spritemgr.h"
#include "system/texturebank.h"
#include "tests/fixtures/imagetest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

// Mid grey leaves room both ways: TEXEL added gives 0xA0C0E0 and TEXEL subtracted gives 0x604020,
// so no channel is clamped and a wrong blend shows.
constexpr uint32_t SCREEN_BACK = 0x808080;   // the screen before each draw
constexpr uint32_t TEXEL = 0x204060;  // the one opaque texel of bank 0
constexpr uint32_t PAL8 = 0x102030;   // its 8-bit counterpart's colour

// The kernel's banks and screen: bank 0 and 8-bit bank 0 hold a 2x2 picture
// at (0, 0) whose top-left pixel alone is opaque.
class DrawVisitorTest : public ImageTest {
protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		CImage32& bank = *GetTexture(0);
		Fill(bank, SPRITE_KEY);
		At(bank, 0, 0) = TEXEL;
		// SquareQuad samples this strip at u = 2, while the 2x2 picture used by the blits ends at
		// u = 1 and stays mostly key.
		for (int x = 2; x < 256; ++x) At(bank, x, 0) = TEXEL;  // beyond the picture
		// Index 1 gives the top-left pixel the colour PAL8; index 0 is set to the key below, so
		// the rest of the picture stays undrawn.
		EditTexture8(0)->GetLine(0)[0] = 1;
		SetPalette8Color(0, 0, SPRITE_KEY);
		SetPalette8Color(0, 1, PAL8);
		Fill(*GetScreen(), SCREEN_BACK);
		gMapScroll = CMapScroll{0, 0};  // whatever an earlier test left
	}
	// Corners run from the top left: (x0, y0), (x1, y0), (x1, y1), (x0, y1). The alpha byte is not
	// set here, so a test that draws with SPR_ALPHA has to set it.
	static CQuadPrm SquareQuad(int16_t x0, int16_t y0, int16_t x1, int16_t y1, float z, uint32_t nFlags = 0)
	{
		CQuadPrm q;
		const int16_t xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
		for (int i = 0; i < 4; ++i) {
			q.x[i] = xs[i];
			q.y[i] = ys[i];
			q.z[i] = z;
			// With the same u and v at each corner, interpolation cannot change the texel, and a
			// wrong pixel must come from the blend or the geometry.
			q.u[i] = 2;  // opaque texels
			q.v[i] = 0;
			q.r[i] = q.g[i] = q.b[i] = q.a[i] = 0;
		}
		q.flags = nFlags;
		return q;
	}
	static uint32_t Screen(int x, int y) { return At(*GetScreen(), x, y); }
	// The 2x2 picture at (10, 20), tinted half toward red, alpha 0x40.
	template <class TPrm>
	static TPrm Sprite(uint32_t nFlags)
	{
		TPrm prm;
		prm.x = 10;
		prm.y = 20;
		prm.u = prm.v = 0;
		prm.w = prm.h = 2;
		// The top byte is the weight of the tint. 0x80 takes red from 0x20 to 0x20 + (0xFF - 0x20)
		// * 0x80 / 0xFF = 0x8F and about halves green and blue, giving 0x8F1F2F.
		prm.color = 0x80FF0000;
		// A quarter of the texel over three quarters of the screen: red is 0x80 - 0x60 / 4 = 0x68.
		prm.alpha = 0x40;
		prm.flags = nFlags;
		return prm;
	}

	CDrawVisitor visitor;
};

TEST_F(DrawVisitorTest, SpriteFlagsPickTheFirstMatchingBlit)
{
	// An offset outside the scanned square: no pixel counts as the landing one, so a hidden sprite
	// must leave the whole square at SCREEN_BACK.
	constexpr int NOWHERE = 99;
	struct Case {
		const char* name;
		uint32_t flags;
		bool bMap;
		int dx, dy;  // where the opaque pixel lands
		uint32_t expected;
	};
	// Rows with several flags fix which blit wins. For screen sprites additive comes before
	// subtractive, then tint, alpha and mirroring; tint and alpha together have a blit of their
	// own. Map sprites have no subtractive blit, so SPR_SUB is passed over and the next flag
	// decides. Paletted sprites mix at a fixed half, (0x10 + 0x80) / 2 = 0x48, although the alpha
	// byte says a quarter.
	const Case cases[] = {
		{"keyed", 0, false, 0, 0, TEXEL},
		{"additive", SPR_ADD, false, 0, 0, 0xA0C0E0},
		{"additive before alpha", SPR_ADD | SPR_ALPHA, false, 0, 0, 0xA0C0E0},
		{"additive before everything else", SPR_ADD | SPR_SUB | SPR_COLOR | SPR_FLIPX, false, 0, 0, 0xA0C0E0},
		{"subtractive", SPR_SUB, false, 0, 0, 0x604020},
		{"subtractive before alpha and tint", SPR_SUB | SPR_ALPHA | SPR_COLOR, false, 0, 0, 0x604020},
		{"tint and alpha", SPR_ALPHA | SPR_COLOR, false, 0, 0, 0x83676B},
		{"alpha byte", SPR_ALPHA, false, 0, 0, 0x687078},
		{"alpha is not mirrored", SPR_ALPHA | SPR_FLIPY, false, 0, 0, 0x687078},
		{"tint", SPR_COLOR, false, 0, 0, 0x8F1F2F},
		{"tint is not mirrored", SPR_COLOR | SPR_FLIPX, false, 0, 0, 0x8F1F2F},
		{"mirrored left to right", SPR_FLIPX, false, 1, 0, TEXEL},
		{"mirrored top to bottom", SPR_FLIPY, false, 0, 1, TEXEL},
		{"mirrored both ways", SPR_FLIPX | SPR_FLIPY, false, 1, 1, TEXEL},
		{"paletted", SPR_PAL8, false, 0, 0, PAL8},
		{"paletted half", SPR_PAL8 | SPR_ALPHA, false, 0, 0, 0x485058},
		{"paletted additive", SPR_PAL8 | SPR_ADD, false, 0, 0, 0x90A0B0},
		{"paletted alpha is half before additive", SPR_PAL8 | SPR_ALPHA | SPR_ADD, false, 0, 0, 0x485058},
		{"paletted knows no other flag", SPR_PAL8 | SPR_SUB | SPR_COLOR | SPR_FLIPX, false, 0, 0, PAL8},
		{"hidden", SPR_HIDE | SPR_ADD, false, NOWHERE, NOWHERE, 0},
		{"map keyed", 0, true, 0, 0, TEXEL},
		{"map subtractive is keyed", SPR_SUB, true, 0, 0, TEXEL},
		{"map subtractive falls to alpha", SPR_SUB | SPR_ALPHA, true, 0, 0, 0x687078},
		{"map subtractive falls to mirroring", SPR_SUB | SPR_FLIPX, true, 1, 0, TEXEL},
		{"map additive", SPR_ADD, true, 0, 0, 0xA0C0E0},
		{"map tint and alpha", SPR_ALPHA | SPR_COLOR, true, 0, 0, 0x83676B},
		{"map paletted half", SPR_PAL8 | SPR_ALPHA, true, 0, 0, 0x485058},
		{"map hidden", SPR_HIDE, true, NOWHERE, NOWHERE, 0},
	};
	for (const Case& c : cases) {
		Fill(*GetScreen(), SCREEN_BACK);
		if (c.bMap) {
			CMapSpritePrm prm = Sprite<CMapSpritePrm>(c.flags);
			visitor.DrawMapSprite(&prm);
		} else {
			CSpritePrm prm = Sprite<CSpritePrm>(c.flags);
			visitor.DrawSprite(&prm);
		}
		// The scan covers the 2x2 picture and one pixel around it, so a blit that is shifted or
		// too large fails as well.
		for (int y = 19; y < 23; ++y)
			for (int x = 9; x < 13; ++x) {
				const bool bLanding = x == 10 + c.dx && y == 20 + c.dy;
				EXPECT_EQ(Screen(x, y), bLanding ? c.expected : SCREEN_BACK)
					<< c.name << " at " << x << "," << y << std::hex << " got 0x" << Screen(x, y);
			}
		// A blit must leave the depth buffer alone. The index is y * 160 + x for (10, 20), where
		// the unmirrored pixel lands.
		EXPECT_EQ(GetRender3D()->GetZBuffer()[20 * 160 + 10], RENDER_Z_CLEAR) << c.name;
	}
}

TEST_F(DrawVisitorTest, MapRecordsAreShiftedByTheMapScroll)
{
	// The scroll is 53 across and 18 down, no multiple of 16, so a shift by whole sixteens alone
	// would show.
	gMapScroll = CMapScroll{3 * 16 + 5, 1 * 16 + 2};
	CMapSpritePrm sprite;
	sprite.x = 100;
	sprite.y = 50;
	sprite.oy = -4;
	sprite.u = sprite.v = 0;
	sprite.w = sprite.h = 2;
	visitor.DrawMapSprite(&sprite);
	// Column 100 - 53 = 47; row 50 + oy (-4) - 18 = 28.
	EXPECT_EQ(Screen(47, 28), TEXEL);
	EXPECT_EQ(Screen(46, 28), SCREEN_BACK);
	EXPECT_EQ(Screen(47, 27), SCREEN_BACK);

	Fill(*GetScreen(), SCREEN_BACK);
	CQuadPrm quad = SquareQuad(60, 30, 70, 40, 0);
	visitor.DrawMapQuad(&quad);
	for (int y = 10; y < 25; ++y)
		for (int x = 5; x < 20; ++x) {
			// The quad moves to x 7 to 17 and y 12 to 22. Column 17 is left out, but the bottom
			// row 22 is drawn, hence the different comparisons.
			const bool bIn = x >= 7 && x < 17 && y >= 12 && y <= 22;
			ASSERT_EQ(Screen(x, y), bIn ? TEXEL : SCREEN_BACK) << x << "," << y;
		}
	quad.flags = SPR_HIDE;
	Fill(*GetScreen(), SCREEN_BACK);
	// The first quad left depth 0 here, and a second one at equal depth would lose to it. Clearing
	// makes SPR_HIDE the only reason for an unchanged screen.
	GetRender3D()->ClearZ();
	visitor.DrawMapQuad(&quad);
	EXPECT_EQ(Screen(10, 15), SCREEN_BACK);
}

TEST_F(DrawVisitorTest, EveryQuadSetsAllRendererModesAgain)
{
	struct Case {
		const char* name;
		uint32_t flags;
		uint8_t alpha;
		int32_t r, g, b, a;  // every corner's colour
		uint32_t expected;
	};
	// The order matters: a plain quad follows a blended or coloured one, so a mode left over from
	// the row before would spoil its TEXEL. At alpha 128 red is 0x80 - 0x60 * 128 / 255, cut to
	// 0x4F. A corner weight of 255 replaces the texel by the corner colour, and alpha then mixes
	// that with the screen.
	const Case cases[] = {
		{"additive", SPR_ADD, 255, 0, 0, 0, 0, 0xA0C0E0},
		{"plain after additive", 0, 255, 0, 0, 0, 0, TEXEL},
		{"additive before alpha", SPR_ADD | SPR_ALPHA, 128, 0, 0, 0, 0, 0xA0C0E0},
		{"alpha byte", SPR_ALPHA, 128, 0, 0, 0, 0, 0x4F5F6F},
		{"corner colours", SPR_COLOR, 255, 255, 0, 0, 255, 0xFF0000},
		{"corner colours then alpha", SPR_COLOR | SPR_ALPHA, 128, 0, 0, 0, 255, 0x3F3F3F},
		{"modulation is for meshes only", SPR_MODULATE, 255, 0, 0, 0, 0, TEXEL},
		{"plain after colours", 0, 255, 0, 0, 0, 0, TEXEL},
	};
	// Depth is not cleared between the cases, so a quad that is not nearer would be rejected.
	// Eight cases run from 0.9 down to about 0.2; a much longer table would need a smaller step.
	float z = 0.9f;  // each nearer than the one before
	for (const Case& c : cases) {
		Fill(*GetScreen(), SCREEN_BACK);
		CQuadPrm quad = SquareQuad(0, 0, 10, 10, z, c.flags);
		quad.alpha = c.alpha;
		for (int i = 0; i < 4; ++i) {
			quad.r[i] = c.r;
			quad.g[i] = c.g;
			quad.b[i] = c.b;
			quad.a[i] = c.a;
		}
		visitor.DrawQuad(&quad);
		EXPECT_EQ(Screen(3, 3), c.expected) << c.name << std::hex << " got 0x" << Screen(3, 3);
		z -= 0.1f;
	}
}

// A frame keeps its picture's edges pixel for pixel at any size: the first
// half of the rectangle reads the picture from its start, the second half
// from its end, and what lies between repeats the middle pixels.
class DrawFrameTest : public DrawVisitorTest {
protected:
	// Columns A B C D of the row at (20, 5), the same downwards at (30, 5).
	static constexpr uint32_t A = 0x110000, B = 0x220000, C = 0x330000, D = 0x440000;
	void SetUp() override
	{
		DrawVisitorTest::SetUp();
		const uint32_t picture[4] = {A, B, C, D};
		for (int i = 0; i < 4; ++i) {
			At(*GetTexture(0), 20 + i, 5) = picture[i];
			At(*GetTexture(0), 30, 5 + i) = picture[i];
		}
	}
	// Texture corners are paired with screen corners in SquareQuad's order. The far u and v are
	// exclusive: 20 to 24 covers A to D.
	static CQuadPrm Frame(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t u0, uint16_t v0, uint16_t u1,
		uint16_t v1)
	{
		CQuadPrm q = SquareQuad(x0, y0, x1, y1, 0, SPR_FRAME);
		const uint16_t us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
		for (int i = 0; i < 4; ++i) {
			q.u[i] = us[i];
			q.v[i] = vs[i];
		}
		return q;
	}
	static std::string Letters(const std::vector<uint32_t>& pixels)
	{
		std::string text;
		// The strip's colours differ in the top digit: 0x330000 >> 20 is 3, which gives 'C'. A
		// pixel of the untouched screen becomes '.'.
		for (uint32_t c : pixels) text += c == SCREEN_BACK ? '.' : (char)('A' + (c >> 20) - 1);
		return text;
	}
	static std::vector<uint32_t> Row(int y, int x0, int x1)
	{
		std::vector<uint32_t> pixels;
		for (int x = x0; x < x1; ++x) pixels.push_back(Screen(x, y));
		return pixels;
	}
	static std::vector<uint32_t> Column(int x, int y0, int y1)
	{
		std::vector<uint32_t> pixels;
		for (int y = y0; y < y1; ++y) pixels.push_back(Screen(x, y));
		return pixels;
	}
};

TEST_F(DrawFrameTest, EdgesKeepTheirPixelsAtEverySize)
{
	// An odd size gives its extra pixel to the first half. Seven pixels split into four from the
	// start, A B B B, and three from the end, C C D. Size 0 draws nothing.
	const struct {
		int16_t n;
		const char* pixels;  // with a pixel of the screen on either side
	} cases[] = {
		{1, ".A."},
		{2, ".AD."},
		{3, ".ABD."},
		{4, ".ABCD."},
		{7, ".ABBBCCD."},
		{0, ".."},
	};
	for (const auto& c : cases) {
		// The depth buffer is not cleared although each frame has z 0, so the test also requires
		// that an earlier frame does not block a later one.
		Fill(*GetScreen(), SCREEN_BACK);
		CQuadPrm across = Frame(10, 10, (int16_t)(10 + c.n), 11, 20, 5, 24, 6);
		visitor.DrawQuad(&across);
		EXPECT_EQ(Letters(Row(10, 9, 11 + c.n)), c.pixels) << "across " << c.n;
		CQuadPrm down = Frame(50, 20, 51, (int16_t)(20 + c.n), 30, 5, 31, 9);
		visitor.DrawQuad(&down);
		EXPECT_EQ(Letters(Column(50, 19, 21 + c.n)), c.pixels) << "down " << c.n;
	}
}

TEST_F(DrawFrameTest, CornersInEitherOrderKeysAndTheScreenEdge)
{
	// Screen and texture corners are swapped together, so the picture must not come out mirrored.
	// Five pixels split into A B B and C D.
	CQuadPrm reversed = Frame(15, 11, 10, 10, 24, 6, 20, 5);
	visitor.DrawQuad(&reversed);
	EXPECT_EQ(Letters(Row(10, 9, 16)), ".ABBCD.");
	// The key in the middle of the picture is not drawn.
	At(*GetTexture(0), 21, 5) = SPRITE_KEY;
	Fill(*GetScreen(), SCREEN_BACK);
	// Six pixels would read A B B C C D; with B now the key, the two middle ones of the first half
	// show the screen.
	CQuadPrm keyed = Frame(10, 10, 16, 11, 20, 5, 24, 6);
	visitor.DrawQuad(&keyed);
	EXPECT_EQ(Letters(Row(10, 9, 17)), ".A..CCD.");
	// Cut by the screen's left edge, the rest stays where it was.
	Fill(*GetScreen(), SCREEN_BACK);
	// The frame covers columns -3 to 2. A and both B columns fall off the screen, and C C D stay
	// at 0, 1 and 2.
	CQuadPrm cut = Frame(-3, 10, 3, 11, 20, 5, 24, 6);
	visitor.DrawQuad(&cut);
	EXPECT_EQ(Letters(Row(10, 0, 4)), "CCD.");
	// Map frames follow the map scroll; hidden ones are not drawn.
	Fill(*GetScreen(), SCREEN_BACK);
	gMapScroll = CMapScroll{100, 200};
	// Less the scroll this is x 10 to 14 at row 10. Texel B is still the key from above, which
	// leaves the gap after A.
	CQuadPrm onMap = Frame(110, 210, 114, 211, 20, 5, 24, 6);
	visitor.DrawMapQuad(&onMap);
	EXPECT_EQ(Letters(Row(10, 9, 15)), ".A.CD.");
	onMap.flags |= SPR_HIDE;
	Fill(*GetScreen(), SCREEN_BACK);
	visitor.DrawMapQuad(&onMap);
	EXPECT_EQ(Letters(Row(10, 9, 15)), "......");
}

// A mesh bank with one face about the screen centre, five units ahead.
class DrawMeshTest : public DrawVisitorTest {
protected:
	void SetUp() override
	{
		DrawVisitorTest::SetUp();
		ASSERT_EQ(CreateMeshBank(2, 2), 1);
		Mesh* pMesh = GetMeshBankMesh(2, 1);
		ASSERT_EQ(pMesh->Create(3, 1), 1);
		// A right triangle with its square corner at (-1, -1). It covers half of the square around
		// the centre, including pixel (60, 70), which the tests read.
		const float corners[3][2] = {{-1, -1}, {-1, 1}, {1, -1}};
		for (int i = 0; i < 3; ++i)
			pMesh->pVertices[i] = Vertex{corners[i][0], corners[i][1], 0, 0, 0, 0, 0xFF0000FF, 0.5f, 0.5f};
		const uint16_t face[3] = {0, 1, 2};
		for (int i = 0; i < 3; ++i) pMesh->pIndices[i] = face[i];
		// The whole bank has one colour, so the vertices' shared texture position of 0.5 gives
		// TEXEL wherever it falls.
		Fill(*GetTexture(4), TEXEL);
		MatTranslate(&prm.world, 0, 0, 5);
		prm.meshBank = 2;
		prm.meshIndex = 1;
		prm.texBank = 4;
	}
	CMeshPrm prm;
};

TEST_F(DrawMeshTest, MeshFlagsSetTheRendererModes)
{
	// Modulation uses the arithmetic of the sprite tint, so 0x80FF0000 again gives 0x8F1F2F. In
	// the combined row its weight of 0xFF replaces the blue vertex colour completely, which shows
	// that modulation comes second.
	struct Case {
		const char* name;
		uint32_t flags;
		uint32_t color;
		uint8_t alpha;
		uint32_t expected;
	} cases[] = {
		{"plain", 0, 0x00FFFFFF, 255, TEXEL},
		{"vertex colours", SPR_COLOR, 0x00FFFFFF, 255, 0x0000FF},
		{"modulation", SPR_MODULATE, 0x80FF0000, 255, 0x8F1F2F},
		{"vertex colours then modulation", SPR_COLOR | SPR_MODULATE, 0xFF102030, 255, 0x102030},
		{"additive", SPR_ADD, 0x00FFFFFF, 255, 0xA0C0E0},
		{"alpha byte", SPR_ALPHA, 0x00FFFFFF, 128, 0x4F5F6F},
		{"hidden", SPR_HIDE, 0x00FFFFFF, 255, SCREEN_BACK},
	};
	for (const Case& c : cases) {
		Fill(*GetScreen(), SCREEN_BACK);
		// The mesh is drawn at the same depth each time and would be rejected by its own earlier
		// pixels.
		GetRender3D()->ClearZ();
		prm.flags = c.flags;
		prm.color = c.color;
		prm.alpha = c.alpha;
		visitor.DrawMesh(&prm);
		EXPECT_EQ(Screen(60, 70), c.expected) << c.name << std::hex << " got 0x" << Screen(60, 70);
	}
	// A quad right after the additive mesh is not blended.
	prm.flags = SPR_ADD;
	// Leaves additive blending as the last mode set. A quad that did not set its own mode would
	// come out as 0xA0C0E0.
	visitor.DrawMesh(&prm);
	Fill(*GetScreen(), SCREEN_BACK);
	CQuadPrm quad = SquareQuad(0, 0, 10, 10, 0);
	visitor.DrawQuad(&quad);
	EXPECT_EQ(Screen(3, 3), TEXEL);
}

TEST_F(DrawMeshTest, KernelDrawsThroughItsOwnVisitorWithTheDepthClearedEachFrame)
{
	Start("P_DRAW", [](TCB*) {});
	GosUpdate();
	CSpriteMgr& sprites = Find("P_DRAW")->cSpriteMgr;
	CMeshSprite* pMesh = sprites.Create<CMeshSprite>();
	pMesh->cPrm = prm;
	sprites.Register(pMesh, 5);
	// Equal depth: the quad of layer 14, drawn first, is covered by the nearer layer 12's.
	CScreenQuad* pFirst = sprites.Create<CScreenQuad>();
	pFirst->cPrm = SquareQuad(0, 0, 10, 10, 0);
	sprites.Register(pFirst, 14);
	CScreenQuad* pSecond = sprites.Create<CScreenQuad>();
	pSecond->cPrm = SquareQuad(0, 0, 10, 10, 0, SPR_COLOR);
	for (int i = 0; i < 4; ++i) {
		pSecond->cPrm.a[i] = 255;
		pSecond->cPrm.r[i] = 255;
	}
	// Layers are drawn from high to low, so 12 comes after 14 and must win even though both quads
	// have depth 0.
	sprites.Register(pSecond, 12);
	// A blit ignores depth.
	CScreenSprite* pSprite = sprites.Create<CScreenSprite>();
	pSprite->cPrm.x = 5;
	pSprite->cPrm.y = 5;
	pSprite->cPrm.u = pSprite->cPrm.v = 0;
	pSprite->cPrm.w = pSprite->cPrm.h = 1;
	sprites.Register(pSprite, 0);

	// The second frame must match the first: depth left over from frame 0 would reject the quads
	// and the mesh of frame 1.
	for (int nFrame = 0; nFrame < 2; ++nFrame) {
		GosDraw();
		EXPECT_EQ(Screen(60, 70), TEXEL) << nFrame;
		EXPECT_EQ(Screen(3, 3), 0xFF0000u) << nFrame;
		EXPECT_EQ(Screen(5, 5), TEXEL) << nFrame;
		// No sprite reaches this pixel, so it shows that GosDraw clears the screen to black rather
		// than to the test's grey.
		EXPECT_EQ(Screen(100, 100), 0u) << nFrame;
		// Quads are not counted, and the count starts again with each frame.
		EXPECT_EQ(GetRender3D()->GetTriangleCount(), 1) << nFrame;
	}
	CIgnoreVisitor ignore;
	GosSetDrawVisitor(&ignore);
	GosDraw();
	EXPECT_EQ(Screen(3, 3), 0u);
	// A null visitor brings back the kernel's own. It also drops the pointer to the local ignore
	// before that goes out of scope.
	GosSetDrawVisitor(nullptr);
	GosDraw();
	EXPECT_EQ(Screen(3, 3), 0xFF0000u);
}

TEST_F(DrawMeshTest, ANearerLayerIsDrawnOverAFartherOnesQuadsAtAnyDepthAndWithinALayerDepthDecides)
{
	StartProcess("P_DRAW", 64000, 8, 64, 8, 160, nullptr, [](TCB*) {}, 3, nullptr, 0);
	GosUpdate();
	CSpriteMgr& sprites = Find("P_DRAW")->cSpriteMgr;
	const auto quad = [&](int16_t x0, int16_t y0, int16_t x1, int16_t y1, float z, uint8_t nRed, int nLayer) {
		CMapQuad* p = sprites.Create<CMapQuad>();
		// A red of 0 stands for a plain textured quad. Any other red gets corner weight 255 and
		// replaces the texel, so the colour read back names the quad.
		p->cPrm = SquareQuad(x0, y0, x1, y1, z, nRed ? SPR_COLOR : 0);
		for (int i = 0; i < 4; ++i) {
			p->cPrm.a[i] = nRed ? 255 : 0;
			p->cPrm.r[i] = nRed;
		}
		sprites.Register(p, nLayer);
	};
	// Door leaves at depth 0 in layer 12: under the mesh of layer 5 (its
	// middle at (60, 70)) and under a quad of layer 8 at a far depth.
	quad(40, 50, 80, 90, 0, 0x50, 12);
	quad(0, 0, 30, 10, 0, 0, 12);
	CMeshSprite* pMesh = sprites.Create<CMeshSprite>();
	pMesh->cPrm = prm;
	sprites.Register(pMesh, 5);
	// Depth 0.9 is behind the layer 12 quad at depth 0 in the same place, yet this one must show
	// at (5, 5) because its layer is nearer.
	quad(0, 0, 10, 10, 0.9f, 0x10, 8);
	// Within layer 8: the nearer depth wins whatever the order, the first drawn at an equal one.
	quad(10, 0, 20, 10, 0.1f, 0x20, 8);
	// Beats the quad before it at (15, 5), since 0 is nearer than 0.1, and holds (25, 5) against
	// the one after it, which has equal depth and comes later.
	quad(10, 0, 30, 10, 0, 0x30, 8);
	quad(20, 0, 30, 10, 0, 0x40, 8);
	for (int nFrame = 0; nFrame < 2; ++nFrame) {
		SCOPED_TRACE(nFrame);
		GosDraw();
		EXPECT_EQ(Screen(60, 70), TEXEL);  // the mesh's texel
		EXPECT_EQ(GetRender3D()->GetTriangleCount(), 1);
		EXPECT_EQ(Screen(5, 5), 0x100000u);
		EXPECT_EQ(Screen(15, 5), 0x300000u);
		EXPECT_EQ(Screen(25, 5), 0x300000u);
		EXPECT_EQ(Screen(40, 80), 0x500000u);  // the leaf left of the mesh
	}
}

}  // namespace
