/*
 * Checks CGdiFont, which draws and measures Shift-JIS text on a device context, and InitLogFont,
 * which fills the font description. CPixels supplies a small image with a guard border and a
 * context over it; the tests bind the font to that context with Begin, draw or measure, call End
 * and compare pixel colours. Measuring, alignment and drawing need a bound context, while colours
 * can be set before Begin. The fixture creates a 12-pixel font for each test and unbinds and
 * releases it afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/devicecontext.h"
#include "system/font/vxfont.h"
#include "tests/fixtures/assertcapture.h"

namespace {

constexpr uint32_t FONT_KEY = 0x00FF00;
constexpr const char* FACE = "ＭＳ Ｐ明朝";
constexpr const char* TEXT = "ヴェルノア　テスト";

// A 32-bit image with the key colour in it and the fill value around it
// (extra columns in the pitch and whole rows above and below).
class CPixels {
public:
	// With the padding the buffer is 192 by 72 pixels, and the context sees the 160 by 40 in the
	// middle.
	static constexpr int32_t W = 160, H = 40, PAD = 16;
	static constexpr uint32_t GUARD = 0xDEADBEEF;

	// The context gets a pointer into cAll_, so cAll_ must be declared before cDc_ and must not be
	// resized later. The pitch is in bytes: 192 * 4 = 768.
	CPixels() : cAll_((W + 2 * PAD) * (H + 2 * PAD), GUARD), cDc_(At(0, 0), W, H, (W + 2 * PAD) * 4)
	{
		for (int32_t y = 0; y < H; ++y)
			for (int32_t x = 0; x < W; ++x) *At(x, y) = FONT_KEY;
	}
	CDeviceContext& Dc() { return cDc_; }
	uint32_t Get(int32_t x, int32_t y) { return *At(x, y); }
	std::set<uint32_t> Colours()
	{
		std::set<uint32_t> s;
		for (int32_t y = 0; y < H; ++y)
			for (int32_t x = 0; x < W; ++x) s.insert(Get(x, y));
		return s;
	}
	bool GuardIntact() const
	{
		const int32_t nPitch = W + 2 * PAD;
		for (size_t i = 0; i < cAll_.size(); ++i) {
			// Turns the buffer index back into image coordinates; the border gets negative values
			// or values from W and H on.
			const int32_t x = static_cast<int32_t>(i % nPitch) - PAD, y = static_cast<int32_t>(i / nPitch) - PAD;
			const bool bInside = x >= 0 && x < W && y >= 0 && y < H;
			if (!bInside && cAll_[i] != GUARD) return false;
		}
		return true;
	}
	bool SameInside(const CPixels& o) const
	{
		// Compares the whole buffer with its border, so a stray pixel outside the image also
		// counts as a difference.
		return cAll_ == o.cAll_;
	}

private:
	// Accepts coordinates inside the image. (0, 0) is element 16 * 192 + 16 = 3088.
	uint32_t* At(int32_t x, int32_t y) { return &cAll_[(y + PAD) * (W + 2 * PAD) + x + PAD]; }

	std::vector<uint32_t> cAll_;
	CDeviceContext cDc_;
};

class FontTest : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(cFont.Create(FACE, 12, false, false)); ASSERT_NE(cFont.GetFont(), nullptr); }
	// End comes first because Release refuses a font that is still bound. Many tests have called
	// End already, so a second End must do no harm.
	void TearDown() override
	{
		cFont.End();
		cFont.Release();
	}

	TextSize Extent(const char* pText)
	{
		// Starts at -1, which no measurement gives, so a size that was not written is noticed.
		TextSize s = {-1, -1};
		cFont.GetTextExtent(&s, pText);
		return s;
	}

	CGdiFont cFont;
	CPixels cPix;
};

TEST_F(FontTest, FaceMapsToInstalledMincho)
{
	EXPECT_STREQ(cFont.GetFont()->GetFamily(), "IPAPMincho");
}

// Faces that are missing or lack Japanese glyphs give a Japanese face.
TEST_F(FontTest, OtherFacesFallBackToJapaneseFont)
{
	for (const char* pFace : {"ＮｏＳｕｃｈ体", "DejaVu Sans", ""}) {
		SCOPED_TRACE(pFace);
		CGdiFont other;
		other.Create(pFace, 12, false, false);
		ASSERT_NE(other.GetFont(), nullptr);
		EXPECT_EQ(std::string(other.GetFont()->GetFamily()).substr(0, 3), "IPA");
		other.Release();
	}
}

// What Create and the colour setters put on the image: the text colour and,
// in opaque mode, the background over the text's box; nothing else.
struct ColourCase {
	const char* pName;
	uint32_t nColor;       // 0x00BBGGRR, or NONE to keep Create's
	uint32_t nBackColor;
	bool bTransparent;
	uint32_t nTextPixel;   // 0x00RRGGBB
	uint32_t nBackPixel;   // FONT_KEY when no background is drawn
};
constexpr uint32_t NONE = 0xFFFFFFFF;
// Font colours have red in the low byte and pixels have it in the high byte: 0x0000FF is drawn as
// 0xFF0000, and 0x123456 as 0x563412.
const ColourCase gColourCases[] = {
	{"CreateDefaultsBlackOnWhite", NONE, NONE, false, 0x000000, 0xFFFFFF},
	{"WhiteTransparent", 0xFFFFFF, NONE, true, 0xFFFFFF, FONT_KEY},
	{"RedOnBlueOpaque", 0x0000FF, 0xFF0000, false, 0xFF0000, 0x0000FF},
	{"GreenishTransparent", 0x123456, 0x654321, true, 0x563412, FONT_KEY},
};

TEST_F(FontTest, ColoursAndBackgroundMode)
{
	for (const ColourCase& c : gColourCases) {
		SCOPED_TRACE(c.pName);
		CPixels pix;
		// Create also resets the colours and the mode: the opaque third case runs right after a
		// transparent one and does not set the mode itself.
		cFont.Create(FACE, 12, false, false);
		if (c.nColor != NONE) cFont.SetColor(c.nColor);
		if (c.nBackColor != NONE) cFont.SetBackColor(c.nBackColor);
		if (c.bTransparent) cFont.SetTransparent();
		cFont.Begin(&pix.Dc());
		const TextSize s = Extent(TEXT);
		cFont.Draw(TEXT, 10, 5);
		cFont.End();

		std::set<uint32_t> inBox, outside;
		for (int32_t y = 0; y < CPixels::H; ++y)
			for (int32_t x = 0; x < CPixels::W; ++x) {
				const bool bIn = x >= 10 && x < 10 + s.nWidth && y >= 5 && y < 5 + s.nHeight;
				(bIn ? inBox : outside).insert(pix.Get(x, y));
			}
		// Equality of the sets demands that both colours occur and that no blended shade lies
		// between them.
		EXPECT_EQ(inBox, (std::set<uint32_t>{c.nTextPixel, c.nBackPixel}));
		EXPECT_EQ(outside, std::set<uint32_t>{FONT_KEY});
		// The top left corner of the text's box is free of ink, so it shows the background, or the
		// key when there is none.
		EXPECT_EQ(pix.Get(10, 5), c.nBackPixel);
	}
}

// Two-level glyphs: no edge pixel between the text colour and the key.
TEST_F(FontTest, BoldAndItalicStayTwoLevel)
{
	const bool gStyles[][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
	for (const auto& st : gStyles) {
		SCOPED_TRACE(std::string(st[0] ? "bold" : "") + (st[1] ? "italic" : ""));
		CPixels pix;
		// Create is called on a font that already exists; it replaces the face without a Release
		// before it.
		cFont.Create(FACE, 12, st[0], st[1]);
		cFont.SetColor(0xFFFFFF);
		cFont.SetTransparent();
		cFont.Begin(&pix.Dc());
		cFont.Draw("漢字かなカナABCgjy", 2, 2);
		cFont.End();
		EXPECT_EQ(pix.Colours(), (std::set<uint32_t>{FONT_KEY, 0xFFFFFF}));
	}
}

TEST_F(FontTest, BoldIsWider)
{
	cFont.Begin(&cPix.Dc());
	const TextSize normal = Extent(TEXT);
	cFont.End();
	cFont.Create(FACE, 12, true, false);
	cFont.Begin(&cPix.Dc());
	EXPECT_GT(Extent(TEXT).nWidth, normal.nWidth);
}

TEST_F(FontTest, DcTextColorLastsUntilEnd)
{
	cFont.SetColor(0xFFFFFF);
	cFont.SetTransparent();
	cFont.Begin(&cPix.Dc());
	// Changes the colour in the bound context, not in the font: both draws up to End are red, and
	// the next Begin goes back to the font's white.
	cFont.SetDcTextColor(0x0000FF);
	cFont.Draw("テ", 0, 0);
	cFont.Draw("テ", 40, 0);
	cFont.End();
	cFont.Begin(&cPix.Dc());
	cFont.Draw("テ", 80, 0);
	cFont.End();

	// Collects the colours of a 20 by 20 square from x0; the three glyphs stand 40 pixels apart so
	// the squares do not share ink.
	auto coloursIn = [&](int32_t x0) {
		std::set<uint32_t> s;
		for (int32_t y = 0; y < 20; ++y)
			for (int32_t x = x0; x < x0 + 20; ++x) s.insert(cPix.Get(x, y));
		return s;
	};
	EXPECT_EQ(coloursIn(0), (std::set<uint32_t>{FONT_KEY, 0xFF0000}));
	EXPECT_EQ(coloursIn(40), (std::set<uint32_t>{FONT_KEY, 0xFF0000}));
	EXPECT_EQ(coloursIn(80), (std::set<uint32_t>{FONT_KEY, 0xFFFFFF}));
}

TEST_F(FontTest, EndRestoresTheContext)
{
	CGdiFont other;
	other.Create(FACE, 20, false, false);
	CDeviceContext& dc = cPix.Dc();
	// Four values that differ from what cFont sets, so a value that End fails to restore cannot
	// pass by chance.
	dc.SelectFont(other.GetFont());
	dc.SetTextColor(0x111111);
	dc.SetBkColor(0x222222);
	dc.SetBkMode(BK_TRANSPARENT);

	cFont.SetColor(0x333333);
	cFont.Begin(&dc);
	EXPECT_EQ(dc.GetFont(), cFont.GetFont());
	EXPECT_EQ(dc.GetTextColor(), 0x333333u);
	// White and opaque come from Create's defaults, not from what the context held before.
	EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
	EXPECT_EQ(dc.GetBkMode(), BK_OPAQUE);
	cFont.SetDcTextColor(0x444444);
	cFont.End();

	EXPECT_EQ(dc.GetFont(), other.GetFont());
	EXPECT_EQ(dc.GetTextColor(), 0x111111u);
	EXPECT_EQ(dc.GetBkColor(), 0x222222u);
	EXPECT_EQ(dc.GetBkMode(), BK_TRANSPARENT);
	// Takes the font out of the context before its owner releases it, so the context is not left
	// with a dead pointer.
	dc.SelectFont(nullptr);
	other.Release();
}

TEST_F(FontTest, BeginWhileBoundKeepsTheFirstContextsValues)
{
	CPixels second;
	cPix.Dc().SetTextColor(0x111111);
	cFont.Begin(&cPix.Dc());
	// A second Begin without an End moves the font to another context. The one End that follows
	// must leave neither context with the font selected.
	cFont.Begin(&second.Dc());
	cFont.End();
	EXPECT_EQ(cPix.Dc().GetTextColor(), 0x111111u);
	EXPECT_EQ(cPix.Dc().GetFont(), nullptr);
	EXPECT_EQ(second.Dc().GetFont(), nullptr);
}

TEST_F(FontTest, ExtentOfJapaneseText)
{
	cFont.Begin(&cPix.Dc());
	cFont.ReadMetrics();
	const TextMetric& m = cFont.GetMetrics();
	EXPECT_EQ(m.nHeight, m.nAscent + m.nDescent);
	// The size passed to Create is the height of the characters without the internal leading; the
	// line itself is higher.
	EXPECT_EQ(m.nHeight - m.nInternalLeading, 12);
	EXPECT_EQ(m.nWeight, FONT_WEIGHT_NORMAL);
	EXPECT_EQ(m.nCharSet, CHARSET_SHIFTJIS);

	const TextSize s = Extent(TEXT);
	EXPECT_GT(s.nWidth, 0);
	EXPECT_EQ(s.nHeight, m.nHeight);
	const TextSize again = Extent(TEXT);
	EXPECT_EQ(again.nWidth, s.nWidth);
	EXPECT_EQ(again.nHeight, s.nHeight);
	// Widths simply add up: no spacing is gained or lost where the two copies meet.
	EXPECT_EQ(Extent((std::string(TEXT) + TEXT).c_str()).nWidth, 2 * s.nWidth);
	EXPECT_EQ(Extent("").nWidth, 0);
	// An empty text has no width but still the height of a line.
	EXPECT_EQ(Extent("").nHeight, m.nHeight);

	const int32_t nPlain = Extent("テスト").nWidth;
	cFont.SetCharExtra(2);
	// The extra space follows each character, the last one too: 3 * 2 = 6. Counting bytes would
	// give 12.
	EXPECT_EQ(Extent("テスト").nWidth, nPlain + 6);
}

// An aligned draw at the matching reference point paints what a top-left
// draw paints.
struct AlignCase {
	const char* pName;
	uint32_t nAlign;
	// Counted in halves of the text width, as the draw below divides by 2: 2 is the whole width
	// and 1 is half of it.
	int nDx;   // in widths
	int nDy;   // 1: ascent, 2: height
};
const AlignCase gAlignCases[] = {
	{"Right", TEXT_ALIGN_RIGHT, 2, 0},
	{"Center", TEXT_ALIGN_CENTER, 1, 0},
	{"Baseline", TEXT_ALIGN_BASELINE, 0, 1},
	{"Bottom", TEXT_ALIGN_BOTTOM, 0, 2},
	{"RightBottom", TEXT_ALIGN_RIGHT | TEXT_ALIGN_BOTTOM, 2, 2},
};

TEST_F(FontTest, AlignmentMovesTheReferencePoint)
{
	const char* pText = "テスト";   // an even width keeps the centre exact
	for (const AlignCase& c : gAlignCases) {
		SCOPED_TRACE(c.pName);
		CPixels plain, aligned;
		cFont.Begin(&plain.Dc());
		cFont.ReadMetrics();
		const TextSize s = Extent(pText);
		ASSERT_EQ(s.nWidth % 2, 0);
		cFont.Draw(pText, 20, 10);
		cFont.End();

		cFont.Begin(&aligned.Dc());
		cFont.SetAlign(c.nAlign);
		// The vertical shift is the ascent for the baseline, the full height for the bottom and 0
		// for the top.
		const int32_t dy = c.nDy == 1 ? cFont.GetMetrics().nAscent : c.nDy == 2 ? s.nHeight : 0;
		cFont.Draw(pText, 20 + c.nDx * s.nWidth / 2, 10 + dy);
		// Puts the default back while the context is still bound, since SetAlign needs one and the
		// next round starts with a plain draw.
		cFont.SetAlign(TEXT_ALIGN_LEFT | TEXT_ALIGN_TOP);
		cFont.End();
		EXPECT_TRUE(plain.SameInside(aligned));
	}
}

TEST_F(FontTest, DrawingNeverLeavesTheImage)
{
	// Points across an edge, far outside, and at the limits of int, where adding a width or taking
	// off an alignment offset would overflow.
	const int32_t gPoints[][2] = {
		{-5, -5}, {CPixels::W - 3, CPixels::H - 3}, {-1000, 10}, {10, -1000}, {100000, 100000},
		{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX, 0}, {INT_MIN, 0}, {-40, 30}, {150, -8},
	};
	const uint32_t gAligns[] = {TEXT_ALIGN_LEFT, TEXT_ALIGN_RIGHT | TEXT_ALIGN_BOTTOM, TEXT_ALIGN_CENTER | TEXT_ALIGN_BASELINE};
	cFont.Create(FACE, 12, true, true);
	cFont.Begin(&cPix.Dc());
	cFont.SetCharExtra(3);
	for (uint32_t nAlign : gAligns) {
		cFont.SetAlign(nAlign);
		for (const auto& p : gPoints) cFont.Draw(TEXT, p[0], p[1]);
	}
	cFont.End();
	EXPECT_TRUE(cPix.GuardIntact());
	// Some of the points are partly inside, so ink must appear; otherwise an untouched border
	// would prove nothing.
	EXPECT_GT(cPix.Colours().size(), 1u);
}

TEST_F(FontTest, BrokenShiftJisIsDrawnSafely)
{
	cFont.Begin(&cPix.Dc());
	// The text ends in a lead byte without its trail byte. Measuring must stop at the terminator
	// and not take it for the second half.
	EXPECT_GE(Extent("テ\x83").nWidth, Extent("テ").nWidth);
	cFont.Draw("テ\x83", 0, 0);
	cFont.Draw("\xFF\xFD\x80\xA0", 0, 20);
	cFont.End();
	EXPECT_TRUE(cPix.GuardIntact());
}

TEST_F(FontTest, UnboundCallsFailTheirCheck)
{
	CAssertCapture cap;
	// The size starts at 5 to show that an unbound GetTextExtent writes zeros and does not leave
	// the caller's values.
	TextSize s = {5, 5};
	cFont.GetTextExtent(&s, TEXT);
	EXPECT_EQ(s.nWidth, 0);
	EXPECT_EQ(s.nHeight, 0);
	cFont.Draw(TEXT, 0, 0);
	cFont.SetAlign(TEXT_ALIGN_RIGHT);
	cFont.SetCharExtra(1);
	cFont.ReadMetrics();
	cFont.SetDcTextColor(0x0000FF);
	// These six calls are expected to record five failed checks, so adding or removing a call may
	// change the number.
	EXPECT_EQ(cap.Exprs(), std::vector<std::string>(5, "hdc_"));
	EXPECT_EQ(cPix.Colours(), std::set<uint32_t>{FONT_KEY});
}

TEST_F(FontTest, ReleaseWhileBoundKeepsTheFont)
{
	CAssertCapture cap;
	cFont.Begin(&cPix.Dc());
	cFont.Release();
	// Releasing a bound font is refused with a failed check, and the font goes on drawing. After
	// End the same call works and adds no second failure.
	EXPECT_TRUE(cap.Has("NULL==hdc_"));
	ASSERT_NE(cFont.GetFont(), nullptr);
	cFont.Draw(TEXT, 0, 0);
	cFont.End();
	cFont.Release();
	EXPECT_EQ(cFont.GetFont(), nullptr);
	EXPECT_EQ(cap.Count(), 1u);
}

TEST_F(FontTest, RecreateWhileBoundDrawsWithTheNewFont)
{
	cFont.Begin(&cPix.Dc());
	const TextSize small = Extent(TEXT);
	LogFont lf;
	InitLogFont(&lf, FACE, 24, false, false);
	// The new font must go straight into the bound context, because no Begin follows to select it.
	cFont.Recreate(lf);
	EXPECT_EQ(cPix.Dc().GetFont(), cFont.GetFont());
	EXPECT_GT(Extent(TEXT).nWidth, small.nWidth);
	cFont.Draw(TEXT, 0, 0);
}

// A face is opened at its first use: the first Begin, or at once while a
// context is bound; one released before its use is never opened.
TEST_F(FontTest, ANewFaceReachesTheContextThatDrawsWithIt)
{
	cFont.Begin(&cPix.Dc());
	const TextSize small = Extent(TEXT);
	cFont.End();
	CGdiFont fresh;
	fresh.Create(FACE, 24, false, false);
	fresh.Begin(&cPix.Dc());
	TextSize large = {-1, -1};
	fresh.GetTextExtent(&large, TEXT);
	EXPECT_GT(large.nWidth, small.nWidth);
	EXPECT_EQ(cPix.Dc().GetFont(), fresh.GetFont());
	fresh.End();
	fresh.Release();

	cFont.Begin(&cPix.Dc());
	// With a context bound, Create selects the face at once, so the width equals the one fresh got
	// through its own Begin.
	cFont.Create(FACE, 24, false, false);
	EXPECT_EQ(Extent(TEXT).nWidth, large.nWidth);
	EXPECT_EQ(cPix.Dc().GetFont(), cFont.GetFont());
	cFont.End();

	CGdiFont dropped;
	dropped.Create(FACE, 12, false, false);
	dropped.Release();
	EXPECT_EQ(dropped.GetFont(), nullptr);
}

TEST_F(FontTest, WithoutAFontNothingIsDrawn)
{
	cFont.Release();
	cFont.SetColor(0xFFFFFF);
	// Begin accepts a font without a face. Draw then paints nothing and the width is 0, with no
	// crash.
	cFont.Begin(&cPix.Dc());
	cFont.Draw(TEXT, 0, 0);
	EXPECT_EQ(Extent(TEXT).nWidth, 0);
	cFont.End();
	EXPECT_EQ(cPix.Colours(), std::set<uint32_t>{FONT_KEY});
}

TEST(LogFontTest, Description)
{
	LogFont lf;
	// Garbage in each byte first: a field that InitLogFont leaves unset would show up as 0x55 and
	// not as 0.
	std::memset(&lf, 0x55, sizeof(lf));
	InitLogFont(&lf, FACE, 12, true, true);
	// A negative height asks for the character height, a positive one would include the internal
	// leading.
	EXPECT_EQ(lf.nHeight, -12);
	EXPECT_EQ(lf.nWidth, 0);
	EXPECT_EQ(lf.nEscapement, 0);
	EXPECT_EQ(lf.nOrientation, 0);
	EXPECT_EQ(lf.nWeight, 700);
	EXPECT_EQ(lf.bItalic, 1);
	EXPECT_EQ(lf.bUnderline, 0);
	EXPECT_EQ(lf.bStrikeOut, 0);
	EXPECT_EQ(lf.nCharSet, 128);
	// Joined with OR, the four fields give 0 just when each of them is 0.
	EXPECT_EQ(lf.nOutPrecision | lf.nClipPrecision | lf.nQuality | lf.nPitchAndFamily, 0);
	EXPECT_STREQ(lf.szFaceName, FACE);
	EXPECT_EQ(FontWeight(false), 400);

	const std::string sLong(40, 'x');
	InitLogFont(&lf, sLong.c_str(), 9, false, false);
	// The face name has room for 31 bytes and the terminator; a longer name is cut.
	EXPECT_EQ(std::string(lf.szFaceName), sLong.substr(0, 31));
	EXPECT_EQ(lf.nWeight, 400);
	EXPECT_EQ(lf.bItalic, 0);
}

} // namespace
