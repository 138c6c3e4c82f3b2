/*
 * Steps the logo scene to chosen frames and checks where its one-line rows are drawn, which sounds
 * play and when the scene ends. Bank 0 is filled with telling texels, so a pixel on screen reveals
 * which row it came from. All times count from ROWS_MADE, and RunTo only moves forward, so the
 * checks in a test follow the scene's order: wave, hold, fall, end.
 */
#include <gtest/gtest.h>


#include "scene/logo.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/frontendtest.h"

namespace {

constexpr int ROWS_MADE = 4;  // the frame of the logo's first step

// The logo scene from its start in frame 4, over texture bank 0 of telling
// texels: row i of the logo is the texels 192..255 of line i.
class LogoTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		FillBank(0);
		BootOneScene("LOGO");
	}
	// Row i drawn with its left end at x.
	static void ExpectRowAt(int nRow, int x, int y)
	{
		ExpectDrawn(x, y, 192, nRow);
		// A row is 64 pixels wide, and a wave can push its right end off the screen: at x 99 that
		// end would be 162.
		if (x + 63 < 160) ExpectDrawn(x + 63, y, 255, nRow);
		ExpectNothingAt(x - 1, y);
	}
	static void ExpectRowHidden(int nRow, int y)
	{
		GosDraw();
		for (int x = 0; x < 160; ++x)
			if (Screen(x, y) == Texel(192, nRow)) ADD_FAILURE() << "row " << nRow << " shown at " << x;
	}

	CAssertCapture asserts;
};

TEST_F(LogoTest, RowsAreMadeWithTheOddOnesHiddenAndTheLogoSound)
{
	RunTo(ROWS_MADE - 1);
	// Empties the record, so that the next check sees only the sounds of the frame the rows are
	// made in.
	SoundsPlayed();
	RunTo(ROWS_MADE);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_CHIME});
	ASSERT_NE(Find("P_TITLE"), nullptr);
	EXPECT_EQ(Find("P_TITLE")->cSpriteMgr.GetFreeCount(), P_TITLE_LOGO_SIZE.nSpriteCount - LOGO_ROW_MAX);
	for (int i = 0; i < LOGO_ROW_MAX; i += 2) ExpectRowAt(i, 48, 32 + i);
	for (int i = 1; i < LOGO_ROW_MAX; i += 2) ExpectRowHidden(i, 32 + i);
}

TEST_F(LogoTest, RowsWaveInTurnsAndSettleAfterTwentyTwoFrames)
{
	// The expected angles fit the phase plus 0.3 a row for odd rows and minus 0.3 a row for even
	// ones: row 3 has 0.1 + 0.9, row 2 has 0.2 - 0.6.
	RunTo(ROWS_MADE + 1);  // phase 0.1, amplitude 61
	ExpectRowHidden(0, 32);
	ExpectRowAt(1, 48 + 23, 33);   // sin(0.4) * 61 = 23.75
	ExpectRowHidden(2, 34);
	ExpectRowAt(3, 48 + 51, 35);   // sin(1.0) * 61 = 51.33
	RunTo(ROWS_MADE + 2);  // phase 0.2, amplitude 58
	ExpectRowAt(0, 48 + 11, 32);   // sin(0.2) * 58 = 11.52
	ExpectRowAt(2, 48 - 22, 34);   // sin(-0.4) * 58 = -22.59, toward zero
	ExpectRowHidden(1, 33);
	// Amplitudes 61 and 58 fit 64 - 3n, which is still 1 at n = 21 and first falls below zero at
	// 22.
	RunTo(ROWS_MADE + 22);
	for (int i = 0; i < LOGO_ROW_MAX; ++i) ExpectRowAt(i, 48, 32 + i);
	RunTo(ROWS_MADE + 40);
	for (int i = 0; i < LOGO_ROW_MAX; ++i) ExpectRowAt(i, 48, 32 + i);
}

TEST_F(LogoTest, RowsFallFromTheBottomOneFrameApartAfterTheHold)
{
	RunTo(ROWS_MADE + 119);
	SoundsPlayed();
	RunTo(ROWS_MADE + 120);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_WHISTLE});
	const int nFall = ROWS_MADE + 120;
	RunTo(nFall + 2);
	ExpectRowAt(47, 48, 79);
	ExpectRowAt(46, 48, 78);
	RunTo(nFall + 3);  // speed 5.15
	// 79 + 5.15 is drawn at 84, and a frame later 84.15 + 5.3 = 89.45 at 89.
	ExpectRowAt(47, 48, 84);
	ExpectRowAt(46, 48, 78);
	RunTo(nFall + 4);  // 5.3 and 5.15
	ExpectRowAt(47, 48, 89);
	ExpectRowAt(46, 48, 83);
	ExpectRowAt(0, 48, 32);
	// Row 0 starts 47 frames after row 47, so it first moves at 3 + 47 = 50.
	RunTo(nFall + 49);
	ExpectRowAt(0, 48, 32);
	RunTo(nFall + 50);
	ExpectRowAt(0, 48, 37);
}

TEST_F(LogoTest, SceneEndsOneHundredEightyOneFramesAfterTheRowsAndAIsIgnored)
{
	// One press each during the wave, the hold and the fall.
	for (int nFrameOfA : {ROWS_MADE + 2, ROWS_MADE + 30, ROWS_MADE + 150}) {
		RunTo(nFrameOfA - 1);
		Run(1, CTLBIT_A);
	}
	RunTo(ROWS_MADE + 181);
	EXPECT_NE(Find("P_TITLE"), nullptr);
	RunTo(ROWS_MADE + 182);
	EXPECT_EQ(Find("P_TITLE"), nullptr);
	EXPECT_FALSE(SceneScriptWentOn());
	RunTo(ROWS_MADE + 183);
	EXPECT_TRUE(SceneScriptWentOn());
	EXPECT_EQ(asserts.Count(), 0u);
}

}  // namespace
