/*
 * Holds the fire palettes and the heat field against models worked out here. Palette entries are
 * compared with a table interpolated from a few given rows, and the field with a plain-vector copy
 * of the stepping rule. Both the fire and its model draw from one global random sequence, so the
 * test resets it before each run and advances it alike after each step. The two fields swap roles
 * from step to step: one is seeded and read, the other receives the cooled result. The remaining
 * tests cover size checks, the reach of one step, and drawing with clipping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "libimgp/firepalette.h"
#include "libimgp/hsv.h"
#include "libimgp/imgfire.h"
#include "system/random.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/imagetest.h"

namespace {

// The colour table's rows as given, black up to 15 and white from 213.
struct Row {
	int i, r, g, b;
};
constexpr Row ROWS[] = {{0, 0, 0, 0}, {15, 0, 0, 0}, {16, 1, 0, 0}, {32, 7, 0, 0}, {48, 17, 0, 0},
	{64, 34, 0, 0}, {80, 54, 0, 0}, {96, 84, 2, 0}, {112, 118, 9, 0}, {128, 152, 26, 0}, {144, 197, 66, 3},
	{160, 240, 140, 9}, {167, 255, 191, 15}, {176, 255, 247, 29}, {192, 255, 255, 113}, {208, 255, 255, 247},
	{213, 255, 255, 255}, {255, 255, 255, 255}};

// Row i of the table: linear between the given rows, rounded half up.
void TableRow(int i, uint32_t t[3])
{
	// Stops at the first segment whose right end reaches i, so a given row counts as the end of
	// the segment before it. Rows above 255 would run off the table.
	int n = 0;
	while (ROWS[n + 1].i < i) ++n;
	const Row& a = ROWS[n];
	const Row& b = ROWS[n + 1];
	const int va[3] = {a.r, a.g, a.b}, vb[3] = {b.r, b.g, b.b};
	for (int c = 0; c < 3; ++c) {
		const int span = b.i - a.i;
		// Adding span before dividing by 2 * span rounds half up, which works because no channel
		// falls from row to row. Row 20 lies 4 of 16 steps from 1 to 7 in red: 1 + (2 * 6 * 4 +
		// 16) / 32 = 3, from an exact 2.5.
		t[c] = (uint32_t)(va[c] + (2 * (vb[c] - va[c]) * (i - a.i) + span) / (2 * span));
	}
}

uint32_t ToRgb(uint32_t r, uint32_t g, uint32_t b)
{
	return r << 16 | g << 8 | b;
}

TEST(FirePalette, FollowsTheColourTableBetweenItsRows)
{
	const uint32_t* pGrey = GetFirePalette(0);
	const uint32_t* pFire = GetFirePalette(1);
	const uint32_t* pGreen = GetFirePalette(2);
	const uint32_t* pBlue = GetFirePalette(3);
	for (int i = 0; i < 256; ++i) {
		uint32_t t[3];
		TableRow(i, t);
		EXPECT_EQ(pFire[i], ToRgb(t[0], t[1], t[2])) << i;
		// Grey repeats the fire's red channel in all three bytes; the next two palettes hold the
		// same channels in another order.
		EXPECT_EQ(pGrey[i], t[0] * 0x010101u) << i;
		EXPECT_EQ(pGreen[i], ToRgb(t[2], t[0], t[1])) << i;
		EXPECT_EQ(pBlue[i], ToRgb(t[2], t[1], t[0])) << i;
	}
	for (const Row& r : ROWS) EXPECT_EQ(pFire[r.i], ToRgb(r.r, r.g, r.b)) << r.i;
	// Where each channel starts to rise, and where it is full.
	const auto first = [&](int shift, uint32_t level) {
		// Gives the lowest index whose channel reaches the level, or 255 if none does earlier.
		int i = 0;
		while (i < 255 && (pFire[i] >> shift & 0xFF) < level) ++i;
		return i;
	};
	EXPECT_EQ(first(16, 1), 16);
	EXPECT_EQ(first(8, 1), 84);
	EXPECT_EQ(first(0, 1), 131);
	EXPECT_EQ(first(16, 255), 167);
	EXPECT_EQ(first(0, 255), 213);
	EXPECT_EQ(pFire[255], 0xFFFFFFu);
}

TEST(FirePalette, RainbowAndRamps)
{
	const uint32_t* pRainbow = GetFirePalette(4);
	EXPECT_EQ(pRainbow[0], 0x0000FFu);
	EXPECT_EQ(pRainbow[255], 0xFF0000u);
	// Steps of 17 land on both ends, 0 and 255. The hue runs backwards from 2048 to 0; index 51
	// gives 0.8 * 2048, cut to 1638.
	for (int i = 0; i < 256; i += 17) {
		int r, g, b;
		HsvToRgb((int)((1.0f - (float)i / 255.0f) * 2048.0f), 510, 510, &r, &g, &b);
		EXPECT_EQ(pRainbow[i], ToRgb((uint32_t)r, (uint32_t)g, (uint32_t)b)) << i;
	}
	const uint32_t* pRamps = GetFirePalette(5);
	// Red climbs by 4 an index to 252 at 63, holds at 64 and falls to 0 at 127: index 100 gives
	// (127 - 100) * 4 = 108. Blue does the same from 128 to 255.
	struct {
		int i;
		uint32_t colour;
	} cases[] = {{0, 0}, {10, 40u << 16}, {63, 252u << 16}, {64, 252u << 16}, {100, 108u << 16}, {127, 0},
		{128, 0}, {130, 8}, {191, 252}, {200, 220}, {255, 0}};
	for (auto c : cases) EXPECT_EQ(pRamps[c.i], c.colour) << c.i;
}

TEST(FirePalette, NumbersWrapAndNegativeRemaindersAreGrey)
{
	EXPECT_EQ(GetFirePalette(7), GetFirePalette(1));
	EXPECT_EQ(GetFirePalette(12), GetFirePalette(0));
	// These compare table addresses. A C++ remainder keeps the sign of the dividend, so -7 % 6 is
	// -1, which must select grey rather than index before the tables.
	EXPECT_EQ(GetFirePalette(-1), GetFirePalette(0));
	EXPECT_EQ(GetFirePalette(-7), GetFirePalette(0));
	EXPECT_EQ(GetFirePalette(-6), GetFirePalette(0));
}

TEST(FirePalette, TheCycleRunsThroughAllSix)
{
	// The cycle's position outlives a test, so it is first walked to a known palette; six calls
	// without meeting it fail.
	int n = 0;
	while (NextCyclePalette() != GetFirePalette(1)) ASSERT_LT(++n, 6);
	EXPECT_EQ(GetCyclePalette(), GetFirePalette(1));
	for (int k : {2, 3, 4, 5, 0, 1}) {
		EXPECT_EQ(NextCyclePalette(), GetFirePalette(k));
		EXPECT_EQ(GetCyclePalette(), GetFirePalette(k));
	}
}

// The heat field by the rule, in plain vectors.
struct RefFire {
	int w, h, index = 0;
	std::vector<uint8_t> field[2];
	RefFire(int nW, int nH) : w(nW), h(nH) { field[0] = field[1] = std::vector<uint8_t>((size_t)(w * h), 0); }
	void Step()
	{
		// The flip comes first, so the first step reads field 1 and writes field 0.
		index ^= 1;
		std::vector<uint8_t>& s = field[index];
		std::vector<uint8_t>& d = field[1 - index];
		uint8_t* bottom = &s[(size_t)((h - 1) * w)];
		// The order of the random draws is part of the rule: another order would put the seeds
		// elsewhere. The remainder needs w above 8.
		for (int i = 0; i < 25; ++i) memset(bottom + GetRandom() % (w - 8), 255, 8);
		for (int i = 0; i < 10; ++i) memset(bottom + GetRandom() % (w - 2), 0, 2);
		for (int i = 0; i < 10; ++i) {
			// Sparks fall on the bottom 30 rows, hence the least height of 30. The row is drawn
			// before the column.
			const int row = h - 1 - GetRandom() % 30;
			memset(&s[(size_t)(row * w + GetRandom() % (w - 2))], 255, 2);
		}
		for (int x = 0; x < w; ++x) d[(size_t)((h - 1) * w + x)] = bottom[x];
		// Neighbours are taken along the flat array, so the left neighbour of a row's first pixel
		// is the last pixel of the row above.
		for (int p = 0; p < (h - 1) * w; ++p) {
			const int left = p > 0 ? s[(size_t)(p - 1)] : 0;
			// Heats 10, 9, 8 and 8 sum to 35, shift down to 8 and cool to 7; the clamp keeps 0
			// from wrapping to 255.
			const int v = ((s[(size_t)(p + w)] + left + s[(size_t)p] + s[(size_t)(p + 1)]) >> 2) - 1;
			d[(size_t)p] = (uint8_t)(v > 0 ? v : 0);
		}
	}
};

// Returns a copy, so a snapshot outlasts later steps.
std::vector<uint8_t> Field(const CImgFire& fire, int n)
{
	const CImage8& f = fire.GetField(n);
	return std::vector<uint8_t>(f.GetBits(), f.GetBits() + f.GetSize());
}

TEST_F(ImageTest, FireSizesAreChecked)
{
	struct {
		int32_t w;
		uint32_t h;
		int expected;
	} cases[] = {{8, 30, 0}, {9, 29, 0}, {-1, 40, 0}, {9, 30, 1}, {144, 32, 1}};
	for (auto c : cases) {
		CImgFire fire;
		CAssertCapture capture;
		EXPECT_EQ(fire.Create(c.w, c.h), c.expected) << c.w << "x" << c.h;
		EXPECT_EQ(capture.Count(), c.expected ? 0u : 1u);
		EXPECT_EQ(fire.GetField(0).GetWidth(), c.expected ? c.w : 0);
	}
	CImgFire fire;
	ASSERT_EQ(fire.Create(20, 30), 1);
	CAssertCapture capture;
	// A refused size must leave the fields of the earlier Create standing.
	EXPECT_EQ(fire.Create(20, 3), 0);
	EXPECT_TRUE(capture.Has("nWidth > 8 && nHeight >= 30"));
	EXPECT_EQ(fire.GetField(1).GetHeight(), 30u);
	CImgFire unsized;
	unsized.Step();
	EXPECT_EQ(unsized.GetIndex(), 0);
}

TEST_F(ImageTest, FireBurnsByTheRuleStepAfterStep)
{
	CImgFire fire;
	ASSERT_EQ(fire.Create(20, 32), 1);
	EXPECT_EQ(Field(fire, 0), std::vector<uint8_t>(640, 0));
	EXPECT_EQ(Field(fire, 1), std::vector<uint8_t>(640, 0));
	ResetRandom();
	std::vector<uint8_t> shots[2][6];
	for (int k = 0; k < 6; ++k) {
		fire.Step();
		EXPECT_EQ(fire.GetIndex(), (k + 1) % 2);
		shots[0][k] = Field(fire, 0);
		shots[1][k] = Field(fire, 1);
		StepRandom();
	}
	// The model runs after all the fire's steps, on a restarted sequence; interleaving the two
	// would hand each the other's numbers.
	ResetRandom();
	RefFire ref(20, 32);
	for (int k = 0; k < 6; ++k) {
		ref.Step();
		EXPECT_EQ(shots[0][k], ref.field[0]) << "step " << k + 1;
		EXPECT_EQ(shots[1][k], ref.field[1]) << "step " << k + 1;
		StepRandom();
	}
}

TEST_F(ImageTest, FirstStepHeatsOnlyTheLowRows)
{
	CImgFire fire;
	ASSERT_EQ(fire.Create(40, 45), 1);
	fire.Step();
	EXPECT_EQ(fire.GetIndex(), 1);
	const std::vector<uint8_t> f = Field(fire, 0);
	// Seeds reach up to row 45 - 30 = 15 and one step lifts heat by one row, so rows 0 to 13 must
	// stay cold.
	for (int p = 0; p < 40 * (45 - 31); ++p) ASSERT_EQ(f[(size_t)p], 0) << p;
	const uint8_t* pSeeded = fire.GetField(1).GetLine(44);
	EXPECT_EQ(memcmp(&f[40 * 44], pSeeded, 40), 0);
	EXPECT_NE(std::count(pSeeded, pSeeded + 40, 255), 0);
}

TEST_F(ImageTest, FireCoolsFourNeighboursByOne)
{
	CImgFire fire;
	ASSERT_EQ(fire.Create(20, 40), 1);
	uint8_t* p = fire.GetField(1).GetBits();  // the source of the first step
	const struct {
		int x;
		uint8_t heat, expected;
	} cases[] = {{2, 255, 254}, {8, 3, 2}, {14, 1, 0}};
	for (auto c : cases) {
		// Sets a pixel, its two side neighbours and the one below to one heat. Rows 2 and 3 lie
		// above the seeded rows, which start at 10, so the random sparks can't disturb them.
		memset(p + 2 * 20 + c.x - 1, c.heat, 3);
		p[3 * 20 + c.x] = c.heat;
	}
	fire.Step();
	for (auto c : cases) EXPECT_EQ(fire.GetField(0).GetLine(2)[c.x], c.expected) << (int)c.heat;
}

TEST_F(ImageTest, FireShowsTheFieldOfTheOddSteps)
{
	CImgFire fire;
	ASSERT_EQ(fire.Create(16, 30), 1);
	fire.Step();
	fire.Step();
	// After two steps field 0 is the one written by the first step and seeded by the second. The
	// check that the fields differ makes the drawn pixels tell which one was shown.
	const std::vector<uint8_t> shown = Field(fire, 0);
	ASSERT_NE(shown, Field(fire, 1));
	CImage32 dst;
	ASSERT_EQ(dst.Create(12, 40), 1);
	Fill(dst, 0x77);
	EXPECT_EQ(fire.Draw(&dst, -3, 2), 1);
	const uint32_t* pPalette = GetFirePalette(1);
	for (int y = 0; y < 40; ++y)
		for (int x = 0; x < 12; ++x) {
			// The 16x30 field sits at (-3, 2), so destination pixel (0, 2) shows field pixel (3,
			// 0).
			const bool bCovered = y >= 2 && y < 32 && x < 13;
			const uint32_t expected = bCovered ? pPalette[shown[(size_t)((y - 2) * 16 + x + 3)]] : 0x77u;
			ASSERT_EQ(At(dst, x, y), expected) << x << "," << y;
		}
}

}  // namespace
