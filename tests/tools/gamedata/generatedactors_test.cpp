/*
 * Loads the generated game's picture sheets, chip attributes and yard map and holds them against
 * what the game expects to find there. One test counts drawn pixels in each frame, one looks for a
 * chip of each kind, and one runs the status display through its swords and sub-items. The pixel
 * helpers read from the texture banks, so a test has to load its sheets before it uses them. Map,
 * attributes and game data are global, and the fixtures clear them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "libimgp/image.h"
#include "scene/framecell.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/maphit.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/ui/status.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "system/texturebank.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/kerneltest.h"

// What the generated game gives the hero, the things it lifts and the status
// display: their pictures where the game reads them, and a yard that has every
// kind of chip the hero reacts to.
namespace {

namespace fs = std::filesystem;

constexpr uint32_t KEY = 0x00FF00;

// Pixels of the rectangle that are drawn (not the key colour).
int DrawnPixels(const FrameCell& c)
{
	// The bank must be loaded already and the rectangle must lie within its sheet.
	const CImage32* pBank = GetTexture(c.nBank);
	int n = 0;
	for (int y = c.v; y < c.v + c.h; ++y)
		for (int x = c.u; x < c.u + c.w; ++x)
			n += reinterpret_cast<const uint32_t*>(pBank->GetLine((uint32_t)y))[x] != KEY;
	return n;
}

class GeneratedActorsTest : public KernelTest {
protected:
	void TearDown() override
	{
		// Cleared while the kernel is still up, before the base class takes it down.
		MapB.Clear();
		HanteiData.Clear();
		KernelTest::TearDown();
	}
};

TEST_F(GeneratedActorsTest, EveryFrameTheHeroItsLiftablesAndTheStatusShowIsDrawn)
{
	ASSERT_EQ(LoadTexture(0, InGame("data/system.bmp").c_str()), 1);
	ASSERT_EQ(LoadTexture(1, InGame("data/object.bmp").c_str()), 1);
	ASSERT_EQ(LoadTexture(2, InGame("data/glyph.bmp").c_str()), 1);
	ASSERT_EQ(LoadTexture(9, InGame("data/window.bmp").c_str()), 1);
	const struct {
		const char* pWhat;
		FrameCell cell;
	} frames[] = {
		{"walking down", {0, 96, 144, 16, 24}},
		{"walking down, step", {0, 112, 144, 16, 24}},
		{"walking up", {0, 96, 168, 16, 24}},
		{"walking up, step", {0, 112, 168, 16, 24}},
		{"walking left", {0, 128, 144, 16, 24}},
		{"walking left, step", {0, 144, 144, 16, 24}},
		{"walking right", {0, 128, 168, 16, 24}},
		{"walking right, step", {0, 144, 168, 16, 24}},
		{"busy down", {0, 96, 192, 16, 24}},
		{"busy up, step", {0, 112, 216, 16, 24}},
		{"busy left", {0, 128, 192, 16, 24}},
		{"busy right, step", {0, 144, 216, 16, 24}},
		{"item get", {0, 160, 128, 24, 24}},
		{"fallen", {0, 120, 240, 24, 16}},
		{"falling into a pit", {0, 184, 125, 23, 26}},
		{"rock", {0, 176, 32, 16, 16}},
		{"pot", {0, 112, 16, 16, 16}},
		{"lamp", {0, 128, 16, 16, 16}},
		{"shadow", {1, 96, 40, 16, 8}},
		{"grass at the feet", {1, 64, 32, 16, 8}},
		{"grass at the feet, step", {1, 80, 32, 16, 8}},
		{"water at the feet", {1, 96, 32, 16, 8}},
		{"water at the feet, step", {1, 112, 32, 16, 8}},
		{"life frame", {0, 176, 48, 80, 8}},
		{"life bar", {0, 176, 56, 80, 8}},
		{"gold icon", {0, 80, 80, 16, 8}},
		{"key icon", {0, 80, 96, 16, 8}},
		{"sword box", {0, 220, 160, 20, 24}},
		{"item box", {0, 200, 160, 20, 24}},
		{"counter glyph 9", {0, 168, 8, 8, 8}},
		{"play-time 7", GetKanaGlyph('7')},
		{"play-time colon", GetKanaGlyph(':')},
		{"narrow full stop", GetKanaGlyph('.')},
	};
	// More than 8 pixels are asked for, so a few stray ones don't pass for a picture.
	for (const auto& f : frames) EXPECT_GT(DrawnPixels(f.cell), 8) << f.pWhat;
	// Play-time glyphs are set 8 apart: nothing of them lies in their cells' right halves.
	for (char c : std::string("0123456789:")) {
		// Moving 9 to the right and narrowing to 7 leaves columns 9 to 15 of the cell, which must
		// hold only the key colour.
		FrameCell right = GetKanaGlyph(c);
		right.u = (uint16_t)(right.u + 9);
		right.w = 7;
		EXPECT_EQ(DrawnPixels(right), 0) << c;
	}
	// The blank of any other character.
	EXPECT_EQ(DrawnPixels(GetKanaGlyph('{')), 0);
}

TEST_F(GeneratedActorsTest, TheYardHasEveryChipTheHeroReactsTo)
{
	ASSERT_EQ(HanteiData.Load(InGame("data/map/field.atr").c_str()), 1);
	ASSERT_EQ(MapB.Load(InGame("data/map/stage00/a01b.map").c_str()), 1);
	// 10000 bytes are one for each cell of a map of 100 by 100.
	EXPECT_EQ(fs::file_size(InGame("data/map/stage00/a01t.map")), 10000u);
	// The set brings the 10000 cells down to the distinct chip numbers, so the searches below try
	// each number once.
	std::set<int> chips;
	for (int x = 0; x < 100; ++x)
		for (int y = 0; y < 100; ++y) chips.insert(MapB.GetChip(x, y));
	// Passes as soon as one chip fits. Otherwise it notes a failure without ending the test, so
	// one run names every kind that is lacking.
	const auto Has = [&](const char* pWhat, auto&& fn) {
		for (int c : chips)
			if (fn(c)) return;
		ADD_FAILURE() << "no chip in the yard is " << pWhat;
	};
	const auto Walkable = [](int c) { return HanteiData.GetShape(c) == 0; };
	// Builds a test for walkable chips that have all the bits of nAttr; two bits joined with |
	// must both be set. The inner function copies what it uses, because nAttr is gone once With
	// has returned.
	const auto With = [&](uint32_t nAttr) {
		return [=](int c) { return Walkable(c) && (HanteiData.GetAttr(c) & nAttr) == nAttr; };
	};
	Has("a plain floor", [&](int c) { return Walkable(c) && HanteiData.GetAttr(c) == 0; });
	// Liftable chips have shape 1 as well, so without the last condition a pot could pass for a
	// wall.
	Has("a wall", [](int c) { return HanteiData.GetShape(c) == 1 && HanteiData.GetAttr(c) == 0 && !IsLiftableChip(c); });
	Has("a low wall", [](int c) { return HanteiData.GetShape(c) == 1 && (HanteiData.GetAttr(c) & MAPCHR_ATR_LOWHEIGHT); });
	for (int nChip : {5, 6, 7}) {
		EXPECT_TRUE(chips.count(nChip)) << nChip;
		EXPECT_EQ(HanteiData.GetShape(nChip), 1) << nChip;  // it stands in the way until lifted
	}
	EXPECT_TRUE(Walkable(1) && HanteiData.GetAttr(1) == 0);  // what a lifted chip leaves
	Has("tall grass", With(MAPCHR_ATR_GRASS));
	const auto Without = [](int c, uint32_t nAttr) { return (HanteiData.GetAttr(c) & nAttr) == 0; };
	// The damage bit is ruled out here, or poisoned water alone would satisfy this search too.
	Has("shallow water", [&](int c) { return With(MAPCHR_ATR_SUICYUU)(c) && Without(c, MAPCHR_ATR_DAMEJI); });
	Has("poisoned water", With(MAPCHR_ATR_SUICYUU | MAPCHR_ATR_DAMEJI));
	Has("a damage floor", [&](int c) { return With(MAPCHR_ATR_DAMEJI)(c) && Without(c, MAPCHR_ATR_SUICYUU); });
	Has("a pit", With(MAPCHR_ATR_RAKKA));
	Has("a warp", With(MAPCHR_ATR_WARP));
	Has("sand", With(MAPCHR_ATR_SAND));
	Has("a mirror floor", With(MAPCHR_ATR_UTURIKOMI));
	for (uint32_t nBelt : {MAPCHR_ATR_NAGASARERU_L, MAPCHR_ATR_NAGASARERU_R, MAPCHR_ATR_NAGASARERU_U,
			 MAPCHR_ATR_NAGASARERU_D})
		Has("a conveyor", With(nBelt));
	// The hero starts on a plain floor at (376, 204).
	EXPECT_EQ(HanteiData.GetAttr(MapB.GetChip(375 / 16, 201 / 16)), 0u);
	// 375 / 16 and 201 / 16 round down to cell (23, 12), the same cell that (376, 204) lies in.
	// Shape 0 means that nothing blocks it.
	EXPECT_EQ(HanteiData.GetShape(MapB.GetChip(375 / 16, 201 / 16)), 0);
}

class GeneratedStatusTest : public ActorProcessTest {
protected:
	void TearDown() override
	{
		// The test sets items, stock and selection in the global game data, which would otherwise
		// carry over into the next test.
		gGAMEDATA.Reset();
		ActorProcessTest::TearDown();
	}
};

// Reads bank 0, so data/system.bmp must have been loaded there.
uint32_t SheetPixel(int u, int v)
{
	return reinterpret_cast<const uint32_t*>(GetTexture(0)->GetLine((uint32_t)v))[u];
}

// The A box holds the sword and the B box the chosen sub-item, its stock and
// the second boomerang's mark; nothing they hold covers the box's letter.
TEST_F(GeneratedStatusTest, TheABoxesHoldWhatTheyShowAndKeepTheirLettersBare)
{
	// The colour by which the letters' pixels are found in the boxes' pictures.
	constexpr uint32_t LETTER = 0xFFE060;
	ASSERT_EQ(LoadTexture(0, InGame("data/system.bmp").c_str()), 1);
	gGAMEDATA.Item = 0xFF | 1 << ITEMBIT_BOOMERANG2;
	// A stock of three digits puts all the digit sprites to use, which is the tightest fit for the
	// box.
	gGAMEDATA.Bom = 888;
	// The icons are made once; the loop below only updates them, so the number of sprites must
	// stay the same in every round.
	InProcess([] { CStatus::CreateItemIcons(120, 0); });
	for (int nSword : {0, 1 << ITEMBIT_SWORD2, 1 << ITEMBIT_SWORD3})
		for (int nSel = 0; nSel < 8; ++nSel) {
			SCOPED_TRACE("sword " + std::to_string(nSword) + ", sub-item " + std::to_string(nSel));
			// The whole item word is set anew, so a sword bit from an earlier round doesn't stay
			// behind.
			gGAMEDATA.Item = 0xFF | 1 << ITEMBIT_BOOMERANG2 | nSword;
			gGAMEDATA.SelItem = nSel;
			InProcess([] {
				CStatus::UpdateSword();
				CStatus::UpdateItem(&gGAMEDATA);
			});
			const std::vector<CSpritePrm> s = Layer(15).sprites;
			// The indexes below rely on this count and on the order of the sprites, so the test
			// stops here if the count differs.
			ASSERT_EQ(s.size(), 8u);  // the two boxes, the two icons, three digits, the mark
			const struct {
				const char* pBox;
				const CSpritePrm& box;
				std::vector<CSpritePrm> held;
			} boxes[] = {{"A", s[0], {s[2]}}, {"B", s[1], {s[3], s[4], s[5], s[6], s[7]}}};
			for (const auto& b : boxes) {
				int nLetter = 0;
				for (int y = 0; y < b.box.h; ++y)
					for (int x = 0; x < b.box.w; ++x) {
						if (SheetPixel(b.box.u + x, b.box.v + y) != LETTER) continue;
						++nLetter;
						for (const CSpritePrm& h : b.held) {
							// Turns the letter pixel's place in the box into a place in the held
							// sprite: with the box at 120, pixel 5 and a sprite at 122, hx is 3.
							const int hx = b.box.x + x - h.x, hy = b.box.y + y - h.y;
							// A hidden sprite, or one that doesn't reach this pixel, can't cover
							// it.
							if ((h.flags & SPR_HIDE) || hx < 0 || hy < 0 || hx >= h.w || hy >= h.h) continue;
							// A held sprite may lie over the letter, but only with pixels of the
							// key colour, which aren't drawn.
							EXPECT_EQ(SheetPixel(h.u + hx, h.v + hy), KEY) << b.pBox << " is covered at " << x << ", " << y;
						}
					}
				// Without this the test would pass with nothing compared if the letter's colour
				// were not on the sheet.
				EXPECT_GT(nLetter, 8) << b.pBox;
				for (const CSpritePrm& h : b.held) {
					if (h.flags & SPR_HIDE) continue;
					// The whole rectangle of a held sprite must lie within its box, though the
					// edges may touch.
					EXPECT_TRUE(h.x >= b.box.x && h.y >= b.box.y && h.x + h.w <= b.box.x + b.box.w &&
								h.y + h.h <= b.box.y + b.box.h)
						<< b.pBox << " box at " << b.box.x << ", " << b.box.y << " " << b.box.w << " x " << b.box.h
						<< " leaves out " << h.x << ", " << h.y << " " << h.w << " x " << h.h;
				}
			}
		}
}

}  // namespace
