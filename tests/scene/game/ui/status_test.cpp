/*
 * Drives the status display in the hero's process, then reads the resulting sprites back from
 * their layer and compares position, texture cell and hide flag. Creation runs through InProcess,
 * because the sprites come from that process's own pool, while the update calls run outside it and
 * reach the sprites made earlier. Sprites are told apart by index alone, so the expected indices
 * depend on the order of creation. The gauge and the counters get a record belonging to the
 * fixture, whereas the item icons work from the global gGAMEDATA, which is reset around every
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/framecell.h"
#include "scene/game/ui/status.h"
#include "system/gamedata/gamedata.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/actorprocess.h"
#include "tests/fixtures/assertcapture.h"

namespace {

// A screen sprite as the test expects it: position, picture, shown or not.
struct Shown {
	int16_t x, y;
	FrameCell cell;
	bool bShown;
};

void ExpectSprite(const Shown& e, const CSpritePrm& c)
{
	EXPECT_EQ(e.x, c.x);
	EXPECT_EQ(e.y, c.y);
	EXPECT_EQ(e.cell.nBank, c.bank);
	EXPECT_EQ(e.cell.u, c.u);
	EXPECT_EQ(e.cell.v, c.v);
	EXPECT_EQ(e.cell.w, c.w);
	EXPECT_EQ(e.cell.h, c.h);
	EXPECT_EQ(e.bShown, (c.flags & SPR_HIDE) == 0);
}

// Counter glyph d of bank 0.
FrameCell Glyph(int d)
{
	// Six glyphs to a row, starting at u 144. Digit 4 lies at (176, 0), digit 7 at (152, 8), and
	// 10, which stands for a value out of range, at (176, 8).
	return {0, (uint16_t)(144 + 8 * (d % 6)), (uint16_t)(8 * (d / 6)), 8, 8};
}

// The display in the hero's process, for a record of the test's own.
class StatusTest : public ActorProcessTest {
protected:
	void SetUp() override
	{
		ActorProcessTest::SetUp();
		gGAMEDATA.Reset();
	}
	void TearDown() override
	{
		gGAMEDATA.Reset();
		ActorProcessTest::TearDown();
	}
	std::vector<CSpritePrm> Sprites(int nLayer) { return Layer(nLayer).sprites; }

	GAMEDATA gd_;
};

TEST_F(StatusTest, TheGaugeIsFourPixelsAUnitOfLifeOverItsFrame)
{
	gd_.Life = 5;
	gd_.LifeMax = 8;
	gd_.Mp = 16;
	InProcess([&] { CStatus::CreateGauge(8, 4, &gd_, 15); });
	// The layer is copied, so it has to be read again after each update; this copy keeps the old
	// values.
	std::vector<CSpritePrm> s = Sprites(15);
	ASSERT_EQ(4u, s.size());
	ExpectSprite({8, 4, {0, 176, 56, 20, 8}, true}, s[0]);   // the bar, under
	ExpectSprite({8, 4, {0, 176, 48, 32, 8}, true}, s[1]);   // the frame of the maximum
	ExpectSprite({8, 14, {0, 176, 72, 40, 8}, false}, s[2]);  // the magic gauge is never shown
	ExpectSprite({8, 14, {0, 176, 64, 80, 8}, false}, s[3]);

	const struct {
		int32_t nLife, nLifeMax;
		uint16_t wBar, wFrame;
		bool bBar, bFrame;
	} cases[] = {
		{6, 6, 24, 24, true, true},
		{1, 16, 4, 64, true, true},
		{0, 6, 0, 24, false, true},
		{-2, 6, 0, 24, false, true},
		{3, 0, 12, 0, true, false},
	};
	// A life of zero or less gives a hidden bar of width 0, not a negative width, and a maximum of
	// 0 hides the frame. The bar is not cut to the maximum: life 3 of 0 is still 12 pixels wide.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nLife);
		gd_.Life = c.nLife;
		gd_.LifeMax = c.nLifeMax;
		CStatus::UpdateGauge(&gd_);
		s = Sprites(15);
		ExpectSprite({8, 4, {0, 176, 56, c.wBar, 8}, c.bBar}, s.at(0));
		ExpectSprite({8, 4, {0, 176, 48, c.wFrame, 8}, c.bFrame}, s.at(1));
		EXPECT_NE(0u, s.at(2).flags & SPR_HIDE);
	}

	// Life alone, one unit at a time, and the blink of low life.
	gd_.LifeMax = 6;
	for (int32_t nLife = 1; nLife <= 3; ++nLife) {
		gd_.Life = nLife;
		CStatus::UpdateLife(&gd_);
		EXPECT_EQ(4 * nLife, Sprites(15).at(0).w);
	}
	// Each call flips the hide flag. It starts from the visible bar that life 3 left, so the
	// second call brings the bar back.
	CStatus::BlinkGauge();
	EXPECT_NE(0u, Sprites(15).at(0).flags & SPR_HIDE);
	CStatus::BlinkGauge();
	EXPECT_EQ(0u, Sprites(15).at(0).flags & SPR_HIDE);
	// The last case left the frame 0 pixels wide; LifeMax has been 6 since before the loop, hence
	// 4 * 6 = 24.
	CStatus::UpdateMaxLife(&gd_);
	EXPECT_EQ(24, Sprites(15).at(1).w);
}

TEST_F(StatusTest, CountersShowThreeDigitsWithLeadingZerosAndOverflowAsOneGlyph)
{
	gd_.Gold = 42;
	gd_.Key = 3;
	InProcess([&] {
		CStatus::CreateGold(120, 112, &gd_, 15);
		CStatus::CreateKey(120, 104, &gd_, 15);
	});
	std::vector<CSpritePrm> s = Sprites(15);
	ASSERT_EQ(8u, s.size());
	// Gold was created first, so its icon and three digits are 0 to 3 and those of the keys 4 to
	// 7. 42 is padded to 0, 4, 2.
	ExpectSprite({120, 112, {0, 80, 80, 16, 8}, true}, s[0]);
	ExpectSprite({136, 112, Glyph(0), true}, s[1]);
	ExpectSprite({144, 112, Glyph(4), true}, s[2]);
	ExpectSprite({152, 112, Glyph(2), true}, s[3]);
	ExpectSprite({120, 104, {0, 80, 96, 16, 8}, true}, s[4]);
	ExpectSprite({136, 104, Glyph(0), true}, s[5]);
	ExpectSprite({144, 104, Glyph(0), true}, s[6]);
	ExpectSprite({152, 104, Glyph(3), true}, s[7]);

	const struct {
		int32_t nValue;
		int digit[3];
	} cases[] = {
		{0, {0, 0, 0}},
		{7, {0, 0, 7}},
		{255, {2, 5, 5}},
		{999, {9, 9, 9}},
		{1000, {10, 10, 10}},
		{-1, {10, 10, 10}},
	};
	// A value below 0 or above 999 puts glyph 10 in all three places instead of showing some of
	// its digits.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nValue);
		gd_.Gold = c.nValue;
		// The key count moves between 99 and 98 along with the cases, so its last digit is seen to
		// follow its own field and not the gold.
		gd_.Key = 99 - (c.nValue > 0 ? 1 : 0);
		CStatus::UpdateGold(&gd_);
		CStatus::UpdateKey(&gd_);
		s = Sprites(15);
		for (int i = 0; i < 3; ++i) ExpectSprite({(int16_t)(136 + 8 * i), 112, Glyph(c.digit[i]), true}, s.at(1 + i));
		ExpectSprite({152, 104, Glyph(gd_.Key % 10), true}, s.at(7));
	}
}

TEST_F(StatusTest, ThePlayTimeShowsHoursMinutesAndSecondsInWideGlyphs)
{
	// The caller holds the sprite pointers here: CreatePlayTime fills the array and UpdatePlayTime
	// is handed it again.
	CScreenSprite* slots[STATUS_PLAYTIME_NUM] = {};
	InProcess([&] { CStatus::CreatePlayTime(slots, 0, 70, 65); });
	const struct {
		uint32_t nMs;
		const char* pShown;
	} cases[] = {
		{0, "00:00:00"},
		{999, "00:00:00"},
		{3599999, "00:59:59"},
		{3600000, "01:00:00"},
		{45296000, "12:34:56"},
		{360000000, "10:00:00"},  // 100 hours: the first two digits
		{4294967295u, "11:02:47"},
	};
	// Milliseconds are cut, not rounded, to whole seconds. 45296000 is 45296 s = 12 * 3600 + 34 *
	// 60 + 56. The largest 32-bit value is 1193 hours, 2 minutes and 47 seconds, of which the
	// hours keep only "11".
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pShown);
		CStatus::UpdatePlayTime(slots, c.nMs);
		const std::vector<CSpritePrm> s = Sprites(0);
		ASSERT_EQ(8u, s.size());
		for (int k = 0; k < 8; ++k) {
			const char ch = c.pShown[k];
			const uint16_t u = ch == ':' ? 160 : (uint16_t)(16 * (ch - '0'));
			const FrameCell cell = {9, u, 0, 16, 16};
			// The cells are 16 wide but stand 8 apart, so neighbours overlap by half.
			ExpectSprite({(int16_t)(70 + 8 * k), 65, cell, true}, s[k]);
		}
	}
}

TEST_F(StatusTest, PlayTimeGlyphsAreFoundByTheirCharacter)
{
	const struct {
		char c;
		FrameCell cell;
	} cases[] = {
		{'0', {9, 0, 0, 16, 16}},
		{'9', {9, 144, 0, 16, 16}},
		{':', {9, 160, 0, 16, 16}},
		{' ', {9, 0, 16, 16, 16}},
		{'(', {9, 144, 16, 16, 16}},  // the first of its two rows
		{'/', {9, 240, 16, 16, 16}},
		{'A', {9, 0, 32, 16, 16}},
		{'Q', {9, 0, 48, 16, 16}},
		{'Z', {9, 144, 48, 16, 16}},
		{'a', {9, 0, 64, 16, 16}},
		{'z', {9, 144, 80, 16, 16}},
		{'\xA1', {9, 176, 80, 16, 16}},
		{'\xA7', {9, 0, 96, 16, 16}},
		{'\xB1', {9, 0, 112, 16, 16}},
		{'\xDD', {9, 192, 144, 16, 16}},
		{'\xDE', {9, 240, 144, 16, 16}},
		{'\xA2', {2, 8, 240, 8, 16}},
		{'\xB0', {2, 32, 240, 8, 16}},
		{'.', {2, 40, 240, 8, 16}},
		{'_', {2, 120, 240, 8, 16}},
		{'|', {2, 136, 240, 8, 16}},
		{'{', {2, 0, 240, 8, 16}},  // none: the blank before the narrow ones
		{'\0', {2, 0, 240, 8, 16}},
	};
	for (const auto& c : cases) {
		// Going through unsigned char traces '\xA1' as 161 even where char is signed.
		SCOPED_TRACE((int)(unsigned char)c.c);
		const FrameCell& cell = GetKanaGlyph(c.c);
		EXPECT_EQ(c.cell.nBank, cell.nBank);
		EXPECT_EQ(c.cell.u, cell.u);
		EXPECT_EQ(c.cell.v, cell.v);
		EXPECT_EQ(c.cell.w, cell.w);
		EXPECT_EQ(c.cell.h, cell.h);
	}
}

TEST_F(StatusTest, ItemIconsShowTheSwordTheOwnedSubItemItsStockAndTheMark)
{
	// Item holds one bit for each thing owned, while SelItem is the number of such a bit; here
	// both mean bit 3.
	gGAMEDATA.Item = 1 << 3;
	gGAMEDATA.SelItem = 3;
	gGAMEDATA.Bom = 12;
	// No record is passed, so gGAMEDATA must be filled in before this call.
	InProcess([] { CStatus::CreateItemIcons(120, 0); });
	std::vector<CSpritePrm> s = Sprites(15);
	ASSERT_EQ(8u, s.size());  // boxes, icons, three count digits, the mark
	ExpectSprite({120, 0, {0, 220, 160, 20, 24}, true}, s[0]);
	ExpectSprite({140, 0, {0, 200, 160, 20, 24}, true}, s[1]);
	ExpectSprite({122, 5, {0, 0, 160, 16, 16}, true}, s[2]);
	ExpectSprite({142, 5, {0, 48, 208, 16, 16}, true}, s[3]);
	ExpectSprite({144, 16, {0, 0, 0, 4, 8}, false}, s[4]);  // font 0, leading zero hidden
	ExpectSprite({148, 16, {0, 4, 0, 4, 8}, true}, s[5]);
	ExpectSprite({152, 16, {0, 8, 0, 4, 8}, true}, s[6]);
	ExpectSprite({150, 13, {0, 88, 152, 8, 8}, false}, s[7]);

	const struct {
		const char* pWhat;
		int32_t nItem, nSel, nBom, nArrow;
		uint16_t uSword;
		bool bIcon;
		uint16_t u, v;  // the sub-item's icon when shown
		int nCount;     // -1 hidden
		bool bMark;
	} cases[] = {
		{"nothing owned", 0, 0, 0, 0, 0, false, 0, 0, -1, false},
		{"bombs", 1 << 3, 3, 7, 50, 0, true, 48, 208, 7, false},
		{"arrows", 1 << 5, 5, 7, 50, 0, true, 80, 208, 50, false},
		{"bombs not owned still counted", 0, 3, 9, 0, 0, false, 0, 0, 9, false},
		{"boomerang", 1 << 1, 1, 0, 0, 0, true, 16, 208, -1, false},
		{"second boomerang", 1 << 1 | 1 << 25, 1, 0, 0, 0, true, 16, 208, -1, true},
		{"second sword and the dash", 1 << 26 | 1 << 6, 6, 0, 0, 16, true, 0, 176, -1, false},
		{"third sword and the potion", 1 << 27 | 1 << 26 | 1 << 7, 7, 0, 0, 32, true, 16, 176, -1, false},
		{"the staff", 1 << 4, 4, 0, 0, 0, true, 64, 208, -1, false},
	};
	// Icon and count follow different rules: the icon needs the owned bit, the count only the
	// selection, as the unowned bombs show. With bits 26 and 27 both set the sword of bit 27 wins,
	// and bit 25 brings up the mark beside the boomerang.
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		gGAMEDATA.Item = c.nItem;
		gGAMEDATA.SelItem = c.nSel;
		gGAMEDATA.Bom = c.nBom;
		gGAMEDATA.Arrow = c.nArrow;
		CStatus::UpdateSword();
		CStatus::UpdateItem(&gGAMEDATA);
		s = Sprites(15);
		ExpectSprite({122, 5, {0, c.uSword, 160, 16, 16}, true}, s.at(2));
		EXPECT_EQ(c.bIcon, (s.at(3).flags & SPR_HIDE) == 0);
		// Only the flag of a hidden icon is checked, since its cell is of no interest.
		if (c.bIcon) ExpectSprite({142, 5, {0, c.u, c.v, 16, 16}, true}, s.at(3));
		const std::string digits = c.nCount < 0 ? "" : std::to_string(c.nCount);
		// Digits are aligned to the right: "7" shows only i = 2, "50" shows i = 1 and 2, and an
		// empty string none.
		for (int i = 0; i < 3; ++i) EXPECT_EQ(i >= 3 - (int)digits.size(), (s.at(4 + i).flags & SPR_HIDE) == 0) << i;
		if (!digits.empty()) {
			EXPECT_EQ(4 * (digits.back() - '0'), s.at(6).u);
		}
		EXPECT_EQ(c.bMark, (s.at(7).flags & SPR_HIDE) == 0);
	}

	// The stock alone, as the counters task has it redrawn.
	gGAMEDATA = GAMEDATA();
	// Item is 0 after the reset, so the count is drawn with nothing owned. 31 gives u 4 * 3 = 12
	// and 4 * 1 = 4.
	gGAMEDATA.SelItem = 5;
	gGAMEDATA.Arrow = 31;
	CStatus::UpdateItemCount(&gGAMEDATA);
	s = Sprites(15);
	EXPECT_EQ(12, s.at(5).u);
	EXPECT_EQ(4, s.at(6).u);
	// Selection 2 has no stock to count, so all three digits hide.
	gGAMEDATA.SelItem = 2;
	CStatus::UpdateItemCount(&gGAMEDATA);
	for (int i = 4; i < 7; ++i) EXPECT_NE(0u, Sprites(15).at(i).flags & SPR_HIDE);
}

TEST_F(StatusTest, AnEmptySpritePoolLeavesTheDisplayInert)
{
	CAssertCapture cAsserts;
	std::vector<CScreenSprite*> taken;
	// Takes sprites until Create returns null, which leaves none for the display.
	InProcess([&] {
		while (CScreenSprite* p = pProcess_->cSpriteMgr.Create<CScreenSprite>()) taken.push_back(p);
	});
	CScreenSprite* slots[STATUS_PLAYTIME_NUM] = {};
	InProcess([&] {
		CStatus::CreateGauge(8, 4, &gd_, 15);
		CStatus::CreateGold(120, 112, &gd_, 15);
		CStatus::CreateKey(120, 104, &gd_, 15);
		CStatus::CreateItemIcons(120, 0);
		CStatus::CreatePlayTime(slots, 1000, 70, 65);
	});
	EXPECT_LT(0u, cAsserts.Count());
	// Nothing is expected of these calls beyond returning: they run after every creation failed,
	// and the play time's slots began as null.
	CStatus::UpdateGauge(&gd_);
	CStatus::BlinkGauge();
	CStatus::UpdateGold(&gd_);
	CStatus::UpdateKey(&gd_);
	CStatus::UpdateSword();
	CStatus::UpdateItem(&gGAMEDATA);
	CStatus::UpdatePlayTime(slots, 5000);
	InProcess([&] {
		for (CScreenSprite* p : taken) pProcess_->cSpriteMgr.Release(p);
	});
}

TEST_F(StatusTest, ADisplayOfAnEndedProcessIsNotTouchedAgain)
{
	// The new process's first sprites lie where the old display's were.
	InProcess([&] { CStatus::CreateGauge(8, 4, &gd_, 15); });
	// Kept only to compare addresses. If the new process lay elsewhere, leftover pointers would
	// not meet its sprites and the test would prove nothing.
	CProcess* pOld = pProcess_;
	KillProcess("P_PLAYER", 0);
	Frames(1);
	StartPlayerProcess();
	ASSERT_EQ(pOld, pProcess_);
	std::vector<CScreenSprite*> fresh;
	InProcess([&] {
		for (int i = 0; i < 4; ++i) {
			fresh.push_back(pProcess_->cSpriteMgr.Create<CScreenSprite>());
			// A width of 1 serves as a marker: a gauge update for life 9 would write 36, and a
			// blink would set the hide flag.
			fresh.back()->cPrm.w = 1;
		}
	});
	gd_.Life = 9;
	CStatus::UpdateGauge(&gd_);
	CStatus::BlinkGauge();
	for (CScreenSprite* p : fresh) {
		EXPECT_EQ(1, p->cPrm.w);
		EXPECT_EQ(0u, p->cPrm.flags);
	}
}

}  // namespace
