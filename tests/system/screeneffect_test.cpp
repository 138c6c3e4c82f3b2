/*
 * Checks the eight screen effect slots from three sides: what the setters leave in a slot, what
 * one ApplyScreenEffect call draws from a source into a target, and what GosDraw shows while slots
 * are active. The dispatcher tests compare a slot's output with the same filter called directly.
 * The frame tests paint a known picture on a low layer and one marked pixel on a high one, then
 * read GetScreen(). Passes swap between two images, so the image a frame ends on tells whether an
 * odd or even number ran. Slots keep their contents between calls, so the order of setters
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "libimgp/image.h"
#include "libimgp/imglens.h"
#include "libimgp/imgripple.h"
#include "libimgp/imgtunnel.h"
#include "libimgp/radialblur.h"
#include "system/gos.h"
#include "system/random.h"
#include "system/screeneffect.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/imagetest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

// The red byte 0xAB is 171, outside the 244 to 250 that CFrameVisitor::Frame produces, so no plain
// frame pixel can be mistaken for the mark.
constexpr uint32_t MARK = 0xABCDEF;

struct SlotCase {
	const char* name;
	std::function<void()> set;
	int slot;
	int32_t type, p0, p1, active;
};

// The rows share one kernel and run from top to bottom. The tunnel row relies on this: the lens
// before it leaves 30 in the second value, and the tunnel has to put 0 there.
TEST_F(ImageTest, SettersFillTheirSlots)
{
	const SlotCase cases[] = {
		{"none", SetEffectNone, 0, EFFECT_NONE, 0, 0, 0},
		{"grey", SetEffectGray, 0, EFFECT_GREY, 0, 0, 1},
		{"sepia", SetEffectSepia, 0, EFFECT_SEPIA, 0, 0, 1},
		{"wave", [] { SetEffectWave(-7); }, 1, EFFECT_WAVE_H, -7, 0, 1},
		{"noise", [] { SetEffectNoise(300); }, 1, EFFECT_NOISE, 300, 0, 1},
		{"scatter", [] { SetEffectScatter(3); }, 1, EFFECT_SCATTER, 3, 0, 1},
		{"lens", [] { SetEffectLens(-5, 30); }, 1, EFFECT_LENS, -5, 30, 1},
		{"tunnel after a lens clears the second value", [] { SetEffectTunnel(0x12345678); }, 1, EFFECT_TUNNEL,
			0x12345678, 0, 1},
		{"radial blur", [] { SetEffectRadialBlur(-32768); }, 1, EFFECT_RADIAL_BLUR, -32768, 0, 1},
		{"ripple", SetEffectRipple, 1, EFFECT_RIPPLE, 0, 0, 1},
		{"brightness", [] { SetEffectBrightness(-255); }, 5, EFFECT_BRIGHTNESS, -255, 0, 1},
		{"brightness 0 is off", [] { SetEffectBrightness(0); }, 5, EFFECT_BRIGHTNESS, 0, 0, 0},
		{"mosaic sizes are unsigned", [] { SetEffectMosaic(0xFFFF, 0); }, 5, EFFECT_MOSAIC, 0xFFFF, 0, 1},
		{"mosaic of one side", [] { SetEffectMosaic(0, 2); }, 5, EFFECT_MOSAIC, 0, 2, 1},
		{"mosaic 0, 0 is off", [] { SetEffectMosaic(0, 0); }, 5, EFFECT_MOSAIC, 0, 0, 0},
	};
	for (const SlotCase& c : cases) {
		c.set();
		const ScreenEffectSlot& slot = GetScreenEffect(c.slot);
		EXPECT_EQ(slot.nType, c.type) << c.name;
		EXPECT_EQ(slot.aParam[0], c.p0) << c.name;
		EXPECT_EQ(slot.aParam[1], c.p1) << c.name;
		EXPECT_EQ(slot.bActive, c.active) << c.name;
	}
	// The setters above write to slots 0, 1 and 5 only, so the remaining five must still be off
	// after the whole table.
	for (int n : {2, 3, 4, 6, 7}) EXPECT_EQ(GetScreenEffect(n).bActive, 0) << n;
}

// Clearing resets bActive alone; type and parameters stay readable in the slot. Code that asks
// whether an effect is on must therefore look at bActive, not at nType.
TEST_F(ImageTest, ClearEffectsSwitchesOffAndKeepsTheRest)
{
	SetEffectSepia();
	SetEffectLens(10, 20);
	SetEffectBrightness(-40);
	SetScreenEffect(7, EFFECT_SCROLL, 1, 2, 3, 4);
	ClearEffects();
	for (int n = 0; n < SCREEN_EFFECT_SLOT_MAX; ++n) EXPECT_EQ(GetScreenEffect(n).bActive, 0) << n;
	EXPECT_EQ(GetScreenEffect(0).nType, EFFECT_SEPIA);
	EXPECT_EQ(GetScreenEffect(1).aParam[1], 20);
	EXPECT_EQ(GetScreenEffect(5).aParam[0], -40);
	EXPECT_EQ(GetScreenEffect(7).aParam[3], 4);
	// A begin and end pair with nothing between them must not switch a cleared slot on again.
	GosEffectBegin();
	GosEffectEnd();
	EXPECT_EQ(GetScreenEffect(7).bActive, 0);
}

// Two slots are dirtied before the second GosInit, so the zeros show a real reset and not merely
// untouched memory. The tunnel takes its size from the same call.
TEST_F(ImageTest, AFreshKernelStartsWithEverySlotZero)
{
	SetEffectGray();
	SetScreenEffect(3, EFFECT_FILL, 9);
	GosInit(160, 120);
	for (int n = 0; n < SCREEN_EFFECT_SLOT_MAX; ++n) {
		const ScreenEffectSlot& slot = GetScreenEffect(n);
		EXPECT_EQ(slot.nType, 0);
		EXPECT_EQ(slot.aParam[0], 0);
		EXPECT_EQ(slot.bActive, 0);
	}
	EXPECT_EQ(gImgTunnel.GetWidth(), 160);
	EXPECT_EQ(gImgTunnel.GetHeight(), 120);
}

// Both images are valid and equal in size, so the slot number is the only ground for refusal. Each
// of the three calls raises one assertion: the setter with 8, the apply with -1, which returns 0,
// and the getter with 99, which falls back to slot 0.
TEST_F(ImageTest, SlotNumbersOutsideTheEightAreRefused)
{
	CImage32 dst, src;
	ASSERT_EQ(dst.Create(4, 4), 1);
	ASSERT_EQ(src.Create(4, 4), 1);
	CAssertCapture capture;
	SetScreenEffect(8, EFFECT_GREY);
	EXPECT_EQ(ApplyScreenEffect(&dst, -1, &src), 0);
	EXPECT_EQ(&GetScreenEffect(99), &GetScreenEffect(0));
	EXPECT_EQ(capture.Count(), 3u);
}

// The frame of the dispatcher tests: 160x120, every pixel different, and an
// image for what is expected.
class DispatchTest : public ImagePairTest<160, 120> {
protected:
	void SetUp() override
	{
		ImagePairTest::SetUp();
		ASSERT_EQ(ref.Create(160, 120), 1);
		// Red alone identifies the column, because 41 is odd and so x * 41 % 256 does not repeat
		// within 160 columns; green identifies the row. x + y reaches 278, but its ninth bit lands
		// on the low bit of green, which y * 2 leaves at 0, so pixels stay distinct.
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x)
				At(src, x, y) = (uint32_t)(x * 41 % 256) << 16 | (uint32_t)(y * 2) << 8 | (uint32_t)(x + y);
		Fill(ref, BACK);
	}
	CImage32 ref;
};

TEST_F(DispatchTest, EachTypeRunsItsFilterWithTheSlotsValues)
{
	// Each row pairs raw slot values with a direct call using the values the dispatcher should
	// extract. Extra high bits show the narrowing: 0x10005 gives 5 from its low 16 bits, 0x1FE
	// gives -2 from its low byte 0xFE, and 0x1FFC0 gives -64 from 0xFFC0. Rotozoom carries its two
	// floats as bit patterns in the integer parameters.
	struct {
		const char* name;
		int32_t type, p0, p1, p2, p3;
		std::function<void(CImage32&, const CImage32&)> expected;
	} cases[] = {
		{"negate", EFFECT_NEGATE, 0, 0, 0, 0, [](CImage32& d, const CImage32& s) { d.Negate(&s); }},
		{"grey", EFFECT_GREY, 0, 0, 0, 0, [](CImage32& d, const CImage32& s) { d.Grey(&s); }},
		{"fill", EFFECT_FILL, 5, 0, 0, 0, [](CImage32& d, const CImage32&) { Fill(d, 0x7C00); }},
		{"mosaic, low 16 bits", EFFECT_MOSAIC, 3, 0x10005, 0, 0,
			[](CImage32& d, const CImage32& s) { d.Mosaic(&s, 3, 5); }},
		{"mosaic of width 0 copies", EFFECT_MOSAIC, 0, 4, 0, 0, [](CImage32& d, const CImage32& s) { d.Copy(&s); }},
		{"scatter", EFFECT_SCATTER, 2, 0, 0, 0, [](CImage32& d, const CImage32& s) { d.Scatter(&s, 2); }},
		{"smear, low byte signed, step 4", EFFECT_SMEAR, 0x1FE, 0, 0, 0,
			[](CImage32& d, const CImage32& s) { d.MotionBlur(&s, -2, 4); }},
		{"brightness, low 16 bits signed", EFFECT_BRIGHTNESS, 0x1FFC0, 0, 0, 0,
			[](CImage32& d, const CImage32& s) { d.Brightness(&s, -64); }},
		{"noise, low byte", EFFECT_NOISE, 0x10A, 0, 0, 0, [](CImage32& d, const CImage32& s) { d.AddNoise(&s, 10); }},
		{"scroll", EFFECT_SCROLL, -3, 7, 0, 0, [](CImage32& d, const CImage32& s) { d.Scroll(&s, -3, 7); }},
		{"rotozoom about the centre", EFFECT_ROTOZOOM, 0x10005, -2, (int32_t)std::bit_cast<uint32_t>(0.3f),
			(int32_t)std::bit_cast<uint32_t>(1.25f),
			[](CImage32& d, const CImage32& s) { d.RotoZoom(80, 60, &s, 5, -2, 0.3f, 1.25f, 0); }},
		{"lens over the frame", EFFECT_LENS, 30, -10, 0, 0,
			[](CImage32& d, const CImage32& s) {
				// The lens is applied over a copy because the expected picture shows the plain
				// frame outside the disc.
				d.Copy(&s);
				gImgLens.Apply(&d, 30, -10, &s);
			}},
		{"sepia", EFFECT_SEPIA, 0, 0, 0, 0,
			[](CImage32& d, const CImage32& s) { d.BltSepia(0, 0, &s, 0, 0, 160, 120, 0xFFFFFFFF); }},
		{"radial blur of the whole frame", EFFECT_RADIAL_BLUR, 40, 0, 0, 0,
			[](CImage32& d, const CImage32& s) { RadialBlur(&d, &s, 0, 0, 159, 119, 40); }},
		{"tunnel", EFFECT_TUNNEL, 5, -9, 0, 0, [](CImage32& d, const CImage32& s) { gImgTunnel.Apply(&d, &s, 5, -9); }},
	};
	for (const auto& c : cases) {
		SetScreenEffect(4, c.type, c.p0, c.p1, c.p2, c.p3);
		// Both targets start from the same background, so pixels a filter leaves alone also
		// compare equal.
		Fill(dst, BACK);
		Fill(ref, BACK);
		// The generator is reset before each of the two runs; otherwise filters that draw random
		// numbers would see different sequences and the images could not match.
		ResetRandom();
		EXPECT_EQ(ApplyScreenEffect(&dst, 4, &src), 1) << c.name;
		ResetRandom();
		c.expected(ref, src);
		EXPECT_EQ(Pixels(dst), Pixels(ref)) << c.name;
	}
}

TEST_F(DispatchTest, NoneAndUnknownTypesDrawNothing)
{
	// The cast gives the braced list a single element type, which the range loop needs to deduce
	// it.
	for (int32_t type : {(int32_t)EFFECT_NONE, 18, -1}) {
		SetScreenEffect(2, type, 1, 1, 1, 1);
		EXPECT_EQ(ApplyScreenEffect(&dst, 2, &src), 0) << type;
		EXPECT_EQ(Pixels(dst), std::vector<uint32_t>(160 * 120, BACK)) << type;
	}
	// A source one row shorter than the target is refused for a valid type too, and the target
	// keeps its background.
	CImage32 small;
	ASSERT_EQ(small.Create(160, 119), 1);
	SetScreenEffect(2, EFFECT_GREY);
	EXPECT_EQ(ApplyScreenEffect(&dst, 2, &small), 0);
	EXPECT_EQ(Pixels(dst), std::vector<uint32_t>(160 * 120, BACK));
}

// Sepia by its rule in single precision, with the fixed chroma.
uint32_t Sepia(uint32_t s)
{
	// The comparison with the filter is exact, so the arithmetic stays in float; computing in
	// double could move a value across an integer boundary.
	const float k = 1.0f / 255.0f;
	const float r = (float)(s >> 16 & 0xFF) * k, g = (float)(s >> 8 & 0xFF) * k, b = (float)(s & 0xFF) * k;
	const float y = 0.299f * r + 0.587f * g + 0.114f * b;
	// The fixed chroma shifts red by +0.1402, green by about -0.0025 and blue by -0.3544. White
	// has y = 1, which gives 255, 254.35 and 164.6 after scaling; black gives 35.75 and two
	// negative values.
	const float rgb[3] = {y + 1.402f * 0.1f, y - 0.344414f * -0.2f - 0.71414f * 0.1f, y + 1.772f * -0.2f};
	uint32_t out = 0;
	// Clamping comes before the cast, since converting a negative float to unsigned is undefined.
	// The cast truncates, so 164.6 becomes 164.
	for (float v : rgb) out = out << 8 | (uint32_t)(255.0f * std::clamp(v, 0.0f, 1.0f));
	return out;
}

TEST_F(DispatchTest, SepiaAndGreyGiveTheirExactTones)
{
	At(src, 0, 0) = 0xFFFFFF;
	At(src, 1, 0) = 0x000000;
	At(src, 2, 0) = 0xFFFFFFFF;  // no key: only this word is copied
	SetEffectSepia();
	EXPECT_EQ(ApplyScreenEffect(&dst, 0, &src), 1);
	EXPECT_EQ(At(dst, 0, 0), 0xFFFEA4u);  // 255, 254, 164
	EXPECT_EQ(At(dst, 1, 0), 0x230000u);  // 35, 0, 0
	EXPECT_EQ(At(dst, 2, 0), 0xFFFFFFFFu);
	// Row 0 is left out because its 0xFFFFFFFF word is copied, while the helper would turn it into
	// 0xFFFEA4.
	for (int y = 1; y < 120; ++y)
		for (int x = 0; x < 160; ++x) ASSERT_EQ(At(dst, x, y), Sepia(At(src, x, y))) << x << "," << y;
	SetEffectGray();
	EXPECT_EQ(ApplyScreenEffect(&dst, 0, &src), 1);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) {
			// Here row 0 is included: grey masks off the top byte, so 0xFFFFFFFF comes out as
			// 0xFFFFFF and is not passed through as it is by sepia.
			const uint32_t s = At(src, x, y), grey = ((s >> 16 & 0xFF) + (s >> 8 & 0xFF) + (s & 0xFF)) / 3;
			ASSERT_EQ(At(dst, x, y), grey * 0x010101u) << x << "," << y;
		}
}

TEST_F(DispatchTest, WaveSlotsUseFourAndFiveCycles)
{
	// Rows (columns) alike, so a wave one call later equals the earlier wave
	// one line on, if both use the same number of cycles.
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) At(src, x, y) = (uint32_t)x + 1;
	// The direct call must come first. It uses one step of the wave's running count and the slot
	// uses the next, so row y of dst matches row y + 1 of ref. The last row has no partner and is
	// skipped.
	ASSERT_EQ(ref.WaveH(&src, 9, 4), 1);
	SetEffectWave(9);
	EXPECT_EQ(ApplyScreenEffect(&dst, 1, &src), 1);
	for (int y = 0; y + 1 < 120; ++y)
		for (int x = 0; x < 160; ++x) ASSERT_EQ(At(dst, x, y), At(ref, x, y + 1)) << x << "," << y;
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) At(src, x, y) = (uint32_t)y + 1;
	// The same comparison turned by 90 degrees: the source now varies by row, and the shift shows
	// up between neighbouring columns.
	ASSERT_EQ(ref.WaveV(&src, 9, 5), 1);
	SetScreenEffect(1, EFFECT_WAVE_V, 9);
	EXPECT_EQ(ApplyScreenEffect(&dst, 1, &src), 1);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x + 1 < 160; ++x) ASSERT_EQ(At(dst, x, y), At(ref, x + 1, y)) << x << "," << y;
}

TEST_F(DispatchTest, RippleRunsAtThirtyFramesOverTheFrame)
{
	const float phase = CImgRipple::GetPhase();
	SetEffectRipple();
	EXPECT_EQ(ApplyScreenEffect(&dst, 1, &src), 1);
	// One pass at 30 frames advances the phase by 60 / 30 * 0.2 = 0.4. The phase is shared by the
	// class, hence the reading taken before the pass.
	EXPECT_EQ(CImgRipple::GetPhase(), phase + 60.0f / 30.0f * 0.2f);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) {
			const uint32_t d = At(dst, x, y);
			bool bShifted = false;
			// One k serves both axes, so a pixel may come only from its own diagonal, at most two
			// steps away. As the source pixels differ from each other, a match by chance is ruled
			// out.
			for (int k = -2; k <= 2; ++k) {
				const bool bInside = x + k >= 0 && x + k < 160 && y + k >= 0 && y + k < 120;
				bShifted = bShifted || (bInside && d == At(src, x + k, y + k));
			}
			ASSERT_TRUE(bShifted) << x << "," << y;
		}
}

// Lower layers paint a numbered frame, the upper layer one marked pixel.
class CFrameVisitor : public CIgnoreVisitor {
public:
	// A width of 0 selects the single mark; another width paints the full frame. The target is
	// fetched on each call because passes between the layers can change which image is current.
	void DrawSprite(CSpritePrm* p) override
	{
		CImage32* pScreen = GetScreen();
		if (p->w == 0) {
			ImageTest::At(*pScreen, p->x, p->y) = MARK;
			return;
		}
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x) ImageTest::At(*pScreen, x, y) = Frame(x, y);
	}
	// Red runs from 244 to 250, so brightening by 10 gives 254 in some columns and hits the limit
	// of 255 in others.
	static uint32_t Frame(int x, int y) { return (uint32_t)(250 - x % 7) << 16 | (uint32_t)(y * 2) << 8 | (uint32_t)x; }
};

class FrameTest : public ImageTest {
protected:
	// The visitor is a fixture member because later GosDraw calls still go through it. The draw
	// here runs with no slot on, so pFirst is the image a frame without passes ends on.
	void SetUp() override
	{
		ImageTest::SetUp();
		GosSetDrawVisitor(&visitor);
		Add(0, 0, 160, 0);
		Add(5, 6, 0, 16);
		GosDraw();
		pFirst = GetScreen();
	}
	static void Add(int16_t x, int16_t y, uint16_t w, int nLayer)
	{
		// The position and width are filled in before the sprite is registered for drawing; w only
		// steers CFrameVisitor.
		CScreenSprite* pSpr = GosGetGlobal()->cSpriteMgr.Create<CScreenSprite>();
		pSpr->cPrm.x = x;
		pSpr->cPrm.y = y;
		pSpr->cPrm.w = w;
		GosGetGlobal()->cSpriteMgr.Register(pSpr, nLayer);
	}
	// The frame through f, with the upper layer's mark on top.
	void ExpectFrame(const std::function<uint32_t(uint32_t)>& f, const char* pWhat)
	{
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x) {
				// The mark is expected without f applied, which shows that the passes ran before
				// the upper layer was drawn.
				const uint32_t expected = x == 5 && y == 6 ? MARK : f(CFrameVisitor::Frame(x, y));
				ASSERT_EQ(At(*GetScreen(), x, y), expected) << pWhat << ": " << x << "," << y;
			}
	}
	CFrameVisitor visitor;
	CImage32* pFirst = nullptr;
};

uint32_t Grey(uint32_t c)
{
	return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3 * 0x010101u;
}

uint32_t Brighter(uint32_t c, int a)
{
	// The sum is formed in int, because a negative amount added to an unsigned channel would wrap
	// instead of stopping at 0.
	const auto ch = [a](uint32_t v) { return (uint32_t)std::clamp((int)v + a, 0, 255); };
	return ch(c >> 16 & 0xFF) << 16 | ch(c >> 8 & 0xFF) << 8 | ch(c & 0xFF);
}

TEST_F(FrameTest, WithoutSlotsTheFrameStaysOnTheFirstImage)
{
	EXPECT_EQ(GetScreen(), pFirst);
	ExpectFrame([](uint32_t c) { return c; }, "plain");
}

// Three passes end on the other image and two return to the first. Noise of 0 changes no pixel but
// still counts as a pass.
TEST_F(FrameTest, ThreeSlotsRunInOrderAndEndOnTheSecondImage)
{
	SetEffectGray();
	SetEffectNoise(0);  // a copy
	SetEffectBrightness(10);
	GosDraw();
	EXPECT_NE(GetScreen(), pFirst);
	// The order is visible in the result: the corner pixel 250, 0, 0 becomes 83 and then 93,
	// whereas brightening first would give 255, 10, 10 and a grey of 91.
	ExpectFrame([](uint32_t c) { return Brighter(Grey(c), 10); }, "grey, copy, brighter");
	SetEffectNone();
	GosDraw();
	EXPECT_EQ(GetScreen(), pFirst);
	ExpectFrame([](uint32_t c) { return Brighter(c, 10); }, "copy, brighter");
}

TEST_F(FrameTest, BrightnessOfMinus255IsBlackUnderTheUpperLayers)
{
	SetEffectBrightness(-255);
	GosDraw();
	ExpectFrame([](uint32_t) { return 0u; }, "black");
	SetEffectBrightness(0);
	GosDraw();
	EXPECT_EQ(GetScreen(), pFirst);
	ExpectFrame([](uint32_t c) { return c; }, "brightness 0 is no pass");
}

TEST_F(FrameTest, SwitchingOffLeavesNoPass)
{
	// The first two entries switch a slot off by writing to it again, the third clears three slots
	// at once. One leftover pass would change the image returned, and two would still show in the
	// pixels.
	const std::function<void()> offs[] = {
		[] {
			SetEffectGray();
			SetEffectNone();
		},
		[] {
			SetEffectBrightness(-100);
			SetEffectMosaic(0, 0);
		},
		[] {
			SetEffectSepia();
			SetEffectRipple();
			SetEffectMosaic(4, 4);
			ClearEffects();
		},
	};
	for (const auto& off : offs) {
		off();
		GosDraw();
		EXPECT_EQ(GetScreen(), pFirst);
		ExpectFrame([](uint32_t c) { return c; }, "off");
	}
}

TEST_F(FrameTest, TwoWaveSlotsAdvanceTheirCountTwiceAFrame)
{
	SetEffectWave(3);
	SetScreenEffect(6, EFFECT_WAVE_H, 3);
	// The count belongs to the class and earlier tests may have advanced it, so only the
	// difference is checked.
	const uint32_t nCount = CImage32::GetWaveHCount();
	GosDraw();
	EXPECT_EQ(CImage32::GetWaveHCount(), nCount + 2);
	EXPECT_EQ(GetScreen(), pFirst);
}

// The black pass prepares the second image. A lens pass that wrote its disc alone would leave
// black corners there, so the two corner checks prove that the surrounding frame is copied as
// well.
TEST_F(FrameTest, TheLensShowsTheFrameAroundItsDisc)
{
	SetEffectBrightness(-255);  // the second image holds black now
	GosDraw();
	SetEffectBrightness(0);
	SetEffectLens(40, 10);
	GosDraw();
	EXPECT_NE(GetScreen(), pFirst);
	EXPECT_EQ(At(*GetScreen(), 0, 0), CFrameVisitor::Frame(0, 0));
	EXPECT_EQ(At(*GetScreen(), 159, 119), CFrameVisitor::Frame(159, 119));
	EXPECT_EQ(At(*GetScreen(), 88, 58), CFrameVisitor::Frame(88, 58));  // the lens's centre
}

}  // namespace
