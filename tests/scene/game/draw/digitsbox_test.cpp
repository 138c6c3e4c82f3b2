/*
 * Checks the sprites that CDigits, CScreenBox and CMapBox keep in a process's sprite manager, by
 * their parameters and not by pixels. The fixture starts a process that does nothing and makes it
 * the current one while a test runs, so that new sprites land in its manager. The tests then draw
 * one layer into a recording visitor and compare places, texture columns and flags. Free sprite
 * counts before and after show that a release gives back what was taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/draw/box.h"
#include "scene/game/draw/digits.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spriteflags.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

// Digits and boxes are made in the current process: a process of its own.
class DigitsBoxTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Start("P_BOXES", [](TCB*) {});
		GosUpdate();
		pProcess_ = Find("P_BOXES");
		ASSERT_NE(nullptr, pProcess_);
		pScope_ = new CContextScope(pProcess_);
	}
	void TearDown() override
	{
		delete pScope_;
		KernelTest::TearDown();
	}
	// A snapshot: after a change the layer has to be drawn again to see it. Hidden sprites are
	// recorded too, with SPR_HIDE in their flags.
	CRecordVisitor Layer(int nLayer)
	{
		CRecordVisitor cVisitor;
		pProcess_->cSpriteMgr.DrawLayer(&cVisitor, nLayer);
		return cVisitor;
	}
	int FreeSprites() const { return pProcess_->cSpriteMgr.GetFreeCount(); }

	CProcess* pProcess_ = nullptr;
	// Stays null if the ASSERT in SetUp fails; TearDown runs even then, and deleting null does
	// nothing.
	CContextScope* pScope_ = nullptr;
};

TEST_F(DigitsBoxTest, DigitsShowTheValueWithoutLeadingZeros)
{
	struct Case {
		int32_t nValue;
		uint16_t u[3];  // glyph columns of font 1: 40 + digit * 4
		bool bShown[3];
	};
	const Case cases[] = {
		{7, {40, 40, 68}, {false, false, true}},
		{0, {40, 40, 40}, {false, false, true}},
		{40, {40, 56, 40}, {false, true, true}},
		{100, {44, 40, 40}, {true, true, true}},
		{999, {76, 76, 76}, {true, true, true}},
		{1234, {76, 76, 76}, {true, true, true}},  // beyond three digits: the largest
		{-5, {40, 40, 40}, {false, false, true}},
	};
	const int nFree = FreeSprites();
	CDigits cDigits;
	cDigits.Create(10, 20, 0, 1);
	EXPECT_EQ(nFree - 3, FreeSprites());
	for (const Case& c : cases) {
		cDigits.SetValue(c.nValue);
		const CRecordVisitor cDrawn = Layer(15);
		ASSERT_EQ(3u, cDrawn.sprites.size());
		for (int i = 0; i < 3; ++i) {
			const CSpritePrm& p = cDrawn.sprites[i];
			EXPECT_EQ(10 + 4 * i, p.x) << c.nValue;
			EXPECT_EQ(20, p.y);
			EXPECT_EQ(0, p.bank);
			EXPECT_EQ(c.u[i], p.u) << c.nValue << " digit " << i;
			EXPECT_EQ(0, p.v);
			EXPECT_EQ(4, p.w);
			EXPECT_EQ(8, p.h);
			EXPECT_EQ(c.bShown[i] ? 0u : SPR_HIDE, p.flags) << c.nValue << " digit " << i;
		}
	}

	cDigits.SetValue(40);
	cDigits.Hide();
	for (const CSpritePrm& p : Layer(15).sprites) EXPECT_EQ(SPR_HIDE, p.flags);
	// Show must not bring back the leading zero: 40 is held as 0, 4, 0, and its first digit stays
	// hidden.
	cDigits.Show();
	const std::vector<CSpritePrm> shown = Layer(15).sprites;
	EXPECT_EQ(SPR_HIDE, shown[0].flags);
	EXPECT_EQ(0u, shown[1].flags);
	EXPECT_EQ(0u, shown[2].flags);
	cDigits.SetPos(-2, 100);
	const std::vector<CSpritePrm> moved = Layer(15).sprites;
	for (int i = 0; i < 3; ++i) {
		EXPECT_EQ(-2 + 4 * i, moved[i].x);
		EXPECT_EQ(100, moved[i].y);
	}
	cDigits.Release();
	EXPECT_TRUE(Layer(15).sprites.empty());
	EXPECT_EQ(nFree, FreeSprites());
	cDigits.Release();  // a second release has nothing left to give back
	EXPECT_EQ(nFree, FreeSprites());
}

TEST_F(DigitsBoxTest, BoxesAreOutlineQuadsOnLayerZero)
{
	auto expectBox = [](const CQuadPrm& q, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint32_t nFlags) {
		const int16_t x[4] = {x1, x2, x2, x1}, y[4] = {y1, y1, y2, y2};
		const uint16_t u[4] = {192, 256, 256, 192}, v[4] = {0, 0, 48, 48};
		for (int i = 0; i < 4; ++i) {
			EXPECT_EQ(x[i], q.x[i]) << "corner " << i;
			EXPECT_EQ(y[i], q.y[i]) << "corner " << i;
			EXPECT_EQ(0.0f, q.z[i]);
			EXPECT_EQ(u[i], q.u[i]);
			EXPECT_EQ(v[i], q.v[i]);
		}
		EXPECT_EQ(0, q.bank);
		EXPECT_EQ(nFlags | SPR_FRAME, q.flags);  // drawn as a frame
	};

	CScreenBox cCursor;
	cCursor.Create(10, 20, 16, 8);
	ASSERT_EQ(1u, Layer(0).quads.size());
	expectBox(Layer(0).quads[0], 10, 20, 26, 28, 0);
	cCursor.SetRect(0, 1, 2, 3);
	expectBox(Layer(0).quads[0], 0, 1, 2, 4, 0);
	// Unlike Create and SetRect, which take a size (10 + 16 and 20 + 8 gave 26, 28), this takes
	// the opposite corner, and keeps the order given even when it runs backwards.
	cCursor.SetCorners(30, 40, 20, 10);
	cCursor.Hide();
	expectBox(Layer(0).quads[0], 30, 40, 20, 10, SPR_HIDE);
	cCursor.Show();
	EXPECT_EQ(SPR_FRAME, Layer(0).quads[0].flags);

	// Counted while cCursor still holds its sprite, so the checks at the end expect this number
	// again and one screen quad left.
	const int nFree = FreeSprites();
	CMapBox cOutline, cRect;
	cOutline.Create(100, 200, 116, 232);
	// Takes a size where Create takes two corners: 300 + 10 and 400 + 12 end at 310, 412.
	cRect.CreateRect(300, 400, 10, 12);
	const CRecordVisitor cDrawn = Layer(0);
	ASSERT_EQ(2u, cDrawn.mapQuads.size());
	expectBox(cDrawn.mapQuads[0], 100, 200, 116, 232, SPR_HIDE);  // made hidden
	expectBox(cDrawn.mapQuads[1], 300, 400, 310, 412, SPR_HIDE);
	cRect.SetRect(1500, 1500, 20, 20);
	cRect.Show();
	expectBox(Layer(0).mapQuads[1], 1500, 1500, 1520, 1520, 0);
	cOutline.Release();
	cRect.Release();
	EXPECT_TRUE(Layer(0).mapQuads.empty());
	EXPECT_EQ(nFree, FreeSprites());
	EXPECT_EQ(1u, Layer(0).quads.size());
}

}  // namespace
