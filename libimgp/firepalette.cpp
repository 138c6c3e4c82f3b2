/*
 * Builds six 256-entry colour tables, four of them from a short list of interpolated rows, and
 * hands out pointers into them. The tables are built together on first use and then stay in place,
 * so a returned pointer remains valid. One counter and one current pointer, shared by all callers,
 * step through them.
 */
#include "libimgp/firepalette.h"

#include <cmath>

#include "libimgp/blitframe.h"
#include "libimgp/hsv.h"

namespace {

// The colour table's known rows; the rows between them are interpolated
// linearly, rounded to the nearest level.
struct CFireRow {
	int nIndex;
	int aRGB[3];
};
constexpr CFireRow FIRE_ROWS[] = {
	{0, {0, 0, 0}},
	{15, {0, 0, 0}},
	{16, {1, 0, 0}},
	{32, {7, 0, 0}},
	{48, {17, 0, 0}},
	{64, {34, 0, 0}},
	{80, {54, 0, 0}},
	{96, {84, 2, 0}},
	{112, {118, 9, 0}},
	{128, {152, 26, 0}},
	{144, {197, 66, 3}},
	{160, {240, 140, 9}},
	{167, {255, 191, 15}},
	{176, {255, 247, 29}},
	{192, {255, 255, 113}},
	{208, {255, 255, 247}},
	{213, {255, 255, 255}},
	{255, {255, 255, 255}},
};

struct CFirePalettes {
	uint32_t a[FIRE_PALETTE_MAX][256];
	CFirePalettes();
};

CFirePalettes::CFirePalettes()
{
	int nRow = 0;
	for (int i = 0; i < 256; ++i) {
		// One step per index is enough because the row indices rise strictly: 16 still uses the
		// pair 15, 16, and 17 moves to 16, 32.
		if (i > FIRE_ROWS[nRow + 1].nIndex) ++nRow;
		const CFireRow& r0 = FIRE_ROWS[nRow];
		const CFireRow& r1 = FIRE_ROWS[nRow + 1];
		uint32_t t[3];
		for (int c = 0; c < 3; ++c) {
			// Index 56 lies halfway from 17 to 34, so its rise of 8.5 rounds to 9 and gives 26.
			const double fRise = (double)(r1.aRGB[c] - r0.aRGB[c]) * (i - r0.nIndex) / (r1.nIndex - r0.nIndex);
			t[c] = (uint32_t)(r0.aRGB[c] + (int)std::floor(fRise + 0.5));
		}
		a[0][i] = t[0] * 0x010101u;
		a[1][i] = PackRGB(t[0], t[1], t[2]);
		a[2][i] = PackRGB(t[2], t[0], t[1]);
		a[3][i] = PackRGB(t[2], t[1], t[0]);
		int nR, nG, nB;
		HsvToRgb((int)((1.0f - (float)i / 255.0f) * 2048.0f), 510, 510, &nR, &nG, &nB);
		a[4][i] = PackRGB((uint32_t)nR, (uint32_t)nG, (uint32_t)nB);
		// Climbs by 4 to 252 at index 63, repeats 252 at 64 and falls to 0 at 127.
		const uint32_t nRamp = (uint32_t)(i % 128 < 64 ? 4 * (i % 64) : 4 * (63 - i % 64));
		a[5][i] = i < 128 ? nRamp << 16 : nRamp;
	}
}

const CFirePalettes& Palettes()
{
	static const CFirePalettes palettes;
	return palettes;
}

int32_t gnCycleCount = 0;
const uint32_t* gpCyclePalette = nullptr;

}  // namespace

const uint32_t* GetFirePalette(int n)
{
	const int nNumber = n % FIRE_PALETTE_MAX;
	return Palettes().a[nNumber < 0 ? 0 : nNumber];
}

const uint32_t* GetCyclePalette()
{
	return gpCyclePalette != nullptr ? gpCyclePalette : GetFirePalette(FIRE_PALETTE_FIRE);
}

const uint32_t* NextCyclePalette()
{
	// Counting in unsigned avoids signed overflow.
	gnCycleCount = (int32_t)((uint32_t)gnCycleCount + 1);
	gpCyclePalette = GetFirePalette(gnCycleCount);
	return gpCyclePalette;
}
