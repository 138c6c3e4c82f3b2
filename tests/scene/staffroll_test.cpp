/*
 * Plays the staff roll scene on a generated picture and a one-note tune, and checks where its
 * sprites lie at chosen frames. The position follows from the number of steps since frame 4, one
 * step every four frames or one per frame with B held. The later tests run on to the end picture
 * and check which presses end the scene.
 */
#include <gtest/gtest.h>

#include "scene/staffroll.h"
#include "system/control/controlid.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/frontendtest.h"

namespace {

constexpr int ROLL_START = 4;  // the frame of the staff roll's first step

// The staff roll from its start in frame 4, over a picture of telling texels.
class StaffRollTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		WritePicture("staffroll.bmp");
		dir.Write("data/bgm/vis1.mid", OneNoteMidi());
		BootOneScene("STAFFROLL");
	}
	// Strip 0 (160 x 32 at 96, 192) starts at y 174; strip 1 (64 x 16 at
	// 192, 128) at 40, 210.
	static void ExpectStripsAt(int nStrip0Y)
	{
		ExpectDrawn(0, nStrip0Y, 96, 192);
		ExpectDrawn(159, nStrip0Y + 31, 255, 223);
		// Edges off the 120-line screen are skipped: at 74 strip 1 lies at 110 and is checked, at
		// 84 or lower it would not be.
		if (nStrip0Y > 0) ExpectNothingAt(0, nStrip0Y - 1);
		if (nStrip0Y + 36 < 120) ExpectDrawn(40, nStrip0Y + 36, 192, 128);
	}
	static bool IsEndShown()
	{
		// Two opposite corners stand for the whole 48 x 16 end picture at 56, 52.
		GosDraw();
		return Screen(56, 52) == Texel(192, 160) && Screen(103, 67) == Texel(239, 175);
	}
	// Runs until the end picture shows; its frame.
	int RunToEnd(uint32_t nHeld, int nLimit)
	{
		while (!IsEndShown() && nFrame < nLimit) Run(1, nHeld);
		return nFrame;
	}

	CAssertCapture asserts;
};

TEST_F(StaffRollTest, StartLoadsThePictureAndPlaysTheMusic)
{
	RunTo(ROLL_START);
	EXPECT_EQ(Pixel(GetTexture(1), 10, 20), Texel(10, 20));
	EXPECT_TRUE(gBgm.IsName("data/bgm/vis1.mid"));
	EXPECT_TRUE(gBgm.IsPlaying());
	EXPECT_EQ(Find("P_STAFFROLL")->cSpriteMgr.GetFreeCount(), P_STAFFROLL_SIZE.nSpriteCount - 39);
	EXPECT_FALSE(IsEndShown());
}

TEST_F(StaffRollTest, CreditsRiseAPixelEveryFourFramesOrEveryFrameWhileBIsHeld)
{
	// Strip 0 needs 55 steps to reach the last screen line, 174 - 55 = 119; one frame earlier it
	// is still at 120, just below the screen.
	RunTo(ROLL_START + 4 * 55 - 1);
	ExpectNothingAt(0, 119);
	RunTo(ROLL_START + 4 * 55);
	ExpectDrawn(0, 119, 96, 192);
	RunTo(ROLL_START + 4 * 100);
	ExpectStripsAt(74);
	RunTo(ROLL_START + 4 * 100 + 3);
	ExpectStripsAt(74);
	Run(10, CTLBIT_B);
	ExpectStripsAt(64);
	Run(4);
	ExpectStripsAt(63);
}

TEST_F(StaffRollTest, RollEndsAfterNineHundredSixtyOneStepsAndWaitsForAOrB)
{
	EXPECT_EQ(RunToEnd(0, 4000), ROLL_START + 4 * 962);
	for (int y = 0; y < 120; y += 7)
		for (int x = 0; x < 160; x += 5)
			if (x < 56 || x >= 104 || y < 52 || y >= 68) ExpectNothingAt(x, y);
	Run(30);
	EXPECT_TRUE(IsEndShown());
	Run(1, CTLBIT_B);
	RunTo(nFrame + 1);
	EXPECT_EQ(Find("P_STAFFROLL"), nullptr);
	Run(1);
	EXPECT_TRUE(SceneScriptWentOn());
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StaffRollTest, HeldBRollsToTheEndFourTimesAsFastAndAEndsTheWait)
{
	EXPECT_EQ(RunToEnd(CTLBIT_B, 4000), ROLL_START + 962);
	// The B held through the roll does not end the wait as well.
	Run(5);
	EXPECT_NE(Find("P_STAFFROLL"), nullptr);
	Run(1, CTLBIT_A);
	Run(1);
	EXPECT_EQ(Find("P_STAFFROLL"), nullptr);
}

}  // namespace
