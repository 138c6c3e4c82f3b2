/*
 * Follows the title scene through its two phases: a wave that settles while the music is still
 * silent, then a wait with burning fire and a blinking prompt. A cuts the first phase short and,
 * pressed again, ends the scene. The tests read the wave from screen effect slot 1, the fire from
 * texture bank 1, and the sounds from the platform's voice log, which is emptied whenever it is
 * taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/title.h"
#include "system/control/controlid.h"
#include "system/screeneffect.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/frontendtest.h"

namespace {

constexpr int TITLE_START = 4;  // the frame of the title's first step

// The title scene from its start in frame 4. Its picture is of telling
// texels, except the left part of the title's upper 32 lines, which is keyed:
// there the fire below the title shows.
class TitleTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		WritePicture("title.bmp", [](int u, int v) { return u < 100 && v < 32; });
		dir.Write("data/bgm/kuroiame.mid", OneNoteMidi());
		BootOneScene("TITLE");
	}
	static int32_t Wave()
	{
		// Type and activity are checked on every call, so a reading of 0 still means a wave that
		// is set up. ASSERT would not compile here, as it needs a function that returns void.
		const ScreenEffectSlot& slot = GetScreenEffect(1);
		EXPECT_EQ(slot.nType, EFFECT_WAVE_H);
		EXPECT_TRUE(slot.bActive);
		return slot.aParam[0];
	}
	// Where the fire lies on the screen, x 8..107 and y 20..51, it shows
	// texture bank 1 at 0, 48.
	static bool FireAreaShowsBank()
	{
		GosDraw();
		// The screen is compared with the bank as it is now, not with the picture, so this also
		// holds once the fire has changed the bank.
		for (int y = 0; y < 32; ++y)
			for (int x = 0; x < 100; ++x)
				if (Screen(8 + x, 20 + y) != Pixel(GetTexture(1), x, 48 + y)) return false;
		return true;
	}
	static bool BankHoldsThePicturesFire()
	{
		for (int v = 48; v < 80; ++v)
			for (int u = 0; u < 144; ++u)
				if (Pixel(GetTexture(1), u, v) != Texel(u, v)) return false;
		return true;
	}
	bool IsPromptShown() const
	{
		GosDraw();
		return Screen(50, 80) == Texel(144, 16);
	}

	CAssertCapture asserts;
};

TEST_F(TitleTest, StartSwitchesTheEffectsOffAndSetsUpWaveSoundAndPictures)
{
	RunTo(TITLE_START - 1);
	// Gives the start two effects to switch off. SoundsPlayed is called only to empty the log, so
	// that the log read below holds frame 4 alone.
	SetEffectGray();
	SetEffectBrightness(-100);
	SoundsPlayed();
	RunTo(TITLE_START);
	EXPECT_FALSE(GetScreenEffect(0).bActive);
	EXPECT_EQ(GetScreenEffect(0).nType, EFFECT_NONE);
	EXPECT_FALSE(GetScreenEffect(5).bActive);
	EXPECT_EQ(Wave(), 128);
	EXPECT_TRUE(gBgm.IsName("data/bgm/kuroiame.mid"));
	EXPECT_FALSE(gBgm.IsPlaying());
	const std::vector<PlatformVoiceEvent> log = PlatformAudioTakeLog();
	ASSERT_EQ(log.size(), 1u);
	EXPECT_EQ(log[0].nVoice, 0);
	EXPECT_TRUE(log[0].bLoop);
	EXPECT_EQ(Pixel(GetTexture(1), 200, 100), Texel(200, 100));
	EXPECT_EQ(Find("P_TITLE")->cSpriteMgr.GetFreeCount(), P_TITLE_SIZE.nSpriteCount - 4);
}

TEST_F(TitleTest, WaveSettlesOverTwoHundredFiftySixFramesThenTheMusicPlays)
{
	RunTo(TITLE_START + 1);
	EXPECT_EQ(Wave(), 128);
	// The amplitude drops by 1 every second frame: 128 - 200 / 2 = 28 after 200 frames, and 0
	// after 256.
	RunTo(TITLE_START + 2);
	EXPECT_EQ(Wave(), 127);
	RunTo(TITLE_START + 3);
	EXPECT_EQ(Wave(), 127);
	RunTo(TITLE_START + 200);
	EXPECT_EQ(Wave(), 28);
	RunTo(TITLE_START + 255);
	EXPECT_EQ(Wave(), 1);
	EXPECT_FALSE(gBgm.IsPlaying());
	RunTo(TITLE_START + 256);
	EXPECT_EQ(Wave(), 0);
	EXPECT_TRUE(gBgm.IsPlaying());
}

TEST_F(TitleTest, ADuringTheWaveEndsItWithinTwoFrames)
{
	// The wave steps on even frames counted from the start. A press in frame 6 ends it at once;
	// one in frame 7 takes effect in frame 8, though A is up again by then.
	const struct {
		int nFrameOfA;
		int nEnd;
	} cases[] = {{TITLE_START + 6, TITLE_START + 6}, {TITLE_START + 7, TITLE_START + 8}};
	for (const auto& c : cases) {
		GosInit(160, 120);
		nFrame = 0;
		BootOneScene("TITLE");
		RunTo(c.nFrameOfA - 1);
		Run(1, CTLBIT_A);
		// The bound of four frames keeps a wave that does not end from hanging the test.
		while (Wave() != 0 && nFrame < c.nFrameOfA + 4) {
			EXPECT_FALSE(gBgm.IsPlaying()) << c.nFrameOfA;
			Run(1);
		}
		EXPECT_EQ(nFrame, c.nEnd) << c.nFrameOfA;
		EXPECT_TRUE(gBgm.IsPlaying()) << c.nFrameOfA;
		// Music left playing would fail the silence check at the start of the next case.
		gBgm.Stop();
	}
}

TEST_F(TitleTest, AInTheWaitEndsTheSceneWithSoundFiveAndStopsTheTitleSound)
{
	RunTo(TITLE_START + 5);
	Run(1, CTLBIT_A);  // the wave ends in this frame
	RunTo(TITLE_START + 10);
	EXPECT_NE(Find("P_TITLE"), nullptr);
	// Discards the earlier events, so the log below holds just the frame of the second press.
	PlatformAudioTakeLog();
	Run(1, CTLBIT_A);
	const std::vector<PlatformVoiceEvent> log = PlatformAudioTakeLog();
	ASSERT_EQ(log.size(), 2u);
	EXPECT_TRUE(log[0].nVoice == 5 && log[0].bPlay);
	EXPECT_TRUE(log[1].nVoice == 0 && !log[1].bPlay);
	RunTo(TITLE_START + 12);
	EXPECT_EQ(Find("P_TITLE"), nullptr);
	RunTo(TITLE_START + 13);
	EXPECT_TRUE(SceneScriptWentOn());
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(TitleTest, PicturesStandWhereTheyBelongAndTheFireBurnsOnlyInTheWait)
{
	RunTo(TITLE_START + 5);
	Run(1, CTLBIT_A);
	RunTo(TITLE_START + 6);  // the wave has just ended: the wait begins next frame
	ASSERT_EQ(Wave(), 0);
	// Mostly opposite corners of each picture, as screen position and texel. The title lies at 8,
	// 20, so 151, 67 shows texel 143, 47; its point 8, 52 is the first line below the keyed part.
	const struct {
		int x, y, u, v;
	} pictures[] = {
		{108, 20, 100, 0}, {151, 67, 143, 47}, {8, 52, 0, 32},  // title picture
		{24, 100, 144, 0}, {135, 115, 255, 15},                  // line of text
		{50, 80, 144, 16}, {113, 95, 207, 31},                   // prompt
		{8, 20, 0, 48},    {107, 51, 99, 79},                    // the bitmap's own pixels under the title
	};
	for (const auto& p : pictures) ExpectDrawn(p.x, p.y, p.u, p.v);
	EXPECT_TRUE(BankHoldsThePicturesFire());
	RunTo(TITLE_START + 7);
	EXPECT_FALSE(BankHoldsThePicturesFire());
	EXPECT_TRUE(FireAreaShowsBank());
	ExpectDrawn(108, 20, 100, 0);
	ExpectDrawn(50, 80, 144, 16);
	RunTo(TITLE_START + 40);
	EXPECT_TRUE(FireAreaShowsBank());
}

TEST_F(TitleTest, PromptBlinksThirtyOneFramesShownAndThirtyOneHidden)
{
	RunTo(TITLE_START + 5);
	Run(1, CTLBIT_A);
	const int nWait = TITLE_START + 7;  // the first frame of the wait
	RunTo(nWait + 29);
	EXPECT_TRUE(IsPromptShown());
	// Hidden from nWait + 30 to nWait + 60, which makes 31 frames.
	RunTo(nWait + 30);
	EXPECT_FALSE(IsPromptShown());
	RunTo(nWait + 60);
	EXPECT_FALSE(IsPromptShown());
	RunTo(nWait + 61);
	EXPECT_TRUE(IsPromptShown());
}

}  // namespace
