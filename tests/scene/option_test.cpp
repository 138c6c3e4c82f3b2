#include <gtest/gtest.h>


#include "platform/window.h"
#include "scene/option.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/script/scriptcore/basicvar.h"
#include "tests/fixtures/appwindow.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/frontendtest.h"

namespace {

// The game as started, with a scene script that counts its frames in WVAR08
// and its starts in WVAR07, and texture bank 0 of telling texels.
class OptionTest : public FrontEndTest {
protected:
	void SetUp() override
	{
		FrontEndTest::SetUp();
		ScrSetWvar(7, 0);
		ScrSetWvar(8, 0);
		WriteScript("app.txt", {"*INIT", "@END"});
		WriteScript("scene.txt", {"*START", "@ADD WVAR07 1", "*LOOP", "@ADD WVAR08 1", "@WAIT 2", "@GOTO *LOOP"});
		FillBank(0);
		// The size scale and the reset answers let what lies under them show
		// through their lower halves: the marker and the highlight.
		for (const CImgRect& r : {CImgRect{64, 36, 144, 40}, CImgRect{0, 124, 64, 128}})
			for (int v = r.top; v < r.bottom; ++v)
				for (int u = r.left; u < r.right; ++u) Pixel(GetTexture(0), u, v) = SPRITE_KEY;
		Boot();
		RunTo(4);
		SoundsPlayed();
	}
	void Open()
	{
		Run(1, CTLBIT_START);
		ASSERT_EQ(SoundsPlayed(), Sounds{SE_BLIP_DOWN});
	}
	// One frame with the controls pressed, then one with none.
	void Press(uint32_t nControls)
	{
		Run(1, nControls);
		Run(1);
	}
	bool IsOpen() { return !Find("P_OPTION")->IsPaused(); }
	// The row cursor beside a row's label, showing its step.
	void ExpectCursor(int nRow, int nStep) { ExpectDrawn(14, ROW_Y[nRow], 8 * nStep, 64); }
	// The same at whichever step.
	void ExpectCursorOn(int nRow)
	{
		GosDraw();
		const uint32_t nTexel = Screen(14, ROW_Y[nRow]);
		EXPECT_EQ(nTexel & ~0x18u, Texel(0, 64)) << nRow;
	}
	static constexpr int ROW_Y[OPTION_ROW_MAX] = {40, 56, 72, 96, 104};

	CAssertCapture asserts;
};

TEST_F(OptionTest, StartTogglesTheWindowWithSoundTwoAndTheScenesStandStill)
{
	Open();
	const uint8_t nCount = ScrGetWvar(8);
	EXPECT_TRUE(IsOpen());
	EXPECT_FALSE(Find("P_OPTION")->IsHidden());
	EXPECT_TRUE(Find("P_SCENE")->IsPaused());
	EXPECT_TRUE(Find("P_SCENE")->IsHidden());
	Run(20);
	EXPECT_EQ(ScrGetWvar(8), nCount);
	Run(1, CTLBIT_START);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP_DOWN});
	EXPECT_FALSE(IsOpen());
	EXPECT_TRUE(Find("P_OPTION")->IsHidden());
	EXPECT_FALSE(Find("P_SCENE")->IsPaused());
	Run(4);
	EXPECT_GT(ScrGetWvar(8), nCount);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(OptionTest, WindowShowsItsPicturesWhereTheyBelong)
{
	ExpectNothingAt(40, 20);  // closed
	Open();
	const struct {
		int x, y, u, v;
	} pictures[] = {
		{40, 20, 0, 32},  {71, 27, 31, 39},                                          // heading
		{22, 40, 0, 40},  {22, 56, 0, 48},   {22, 72, 32, 32}, {22, 96, 32, 48}, {73, 111, 67, 47},  // labels
		{58, 40, 0, 56},  {97, 47, 39, 63},  {58, 56, 0, 56},                        // bars of volume 5
		{58, 72, 64, 32}, {74, 72, 80, 32},  {137, 75, 143, 35},                     // size scale
		{74, 76, 64, 68}, {89, 79, 79, 71},                                          // marker of size 1, under it
		{14, 40, 0, 64},  {21, 47, 7, 71},                                           // cursor
	};
	for (const auto& p : pictures) ExpectDrawn(p.x, p.y, p.u, p.v);
	for (const auto& at : {std::pair{98, 40}, {57, 40}, {73, 76}, {90, 76}, {54, 96}, {13, 40}, {14, 56}})
		ExpectNothingAt(at.first, at.second);
}

TEST_F(OptionTest, RowsWrapAndTheCursorSteps)
{
	Open();
	ExpectCursor(0, 0);
	// The cursor turns at every 8th frame the window is open.
	const struct {
		uint32_t nKey;
		int nRow;
		int nStep;
	} moves[] = {{CTLBIT_DOWN, 1, 0}, {CTLBIT_DOWN, 2, 0}, {CTLBIT_DOWN, 3, 0}, {CTLBIT_DOWN, 4, 0},
		{CTLBIT_DOWN, 0, 1}, {CTLBIT_UP, 4, 1}, {CTLBIT_UP, 3, 1}};
	for (const auto& m : moves) {
		Run(1, m.nKey);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_BLIP}) << m.nRow;
		ExpectCursor(m.nRow, m.nStep);
		Run(1);
	}
	Run(1);  // frame 15
	ExpectCursor(3, 1);
	Run(8);
	ExpectCursor(3, 2);
	Run(16);  // frame 39: past 3 to 0
	ExpectCursor(3, 0);
	// Kept while the window is closed; the closing frame is its 40th.
	Run(1, CTLBIT_START);
	Run(1);
	SoundsPlayed();
	Open();
	ExpectCursor(3, 1);
}

TEST_F(OptionTest, MusicVolumeStepsWithinItsRangeAndItsBarFollows)
{
	Open();
	const struct {
		uint32_t nKey;
		int32_t nVolume;
	} steps[] = {{CTLBIT_RIGHT, 6}, {CTLBIT_RIGHT, 7}, {CTLBIT_RIGHT, 8}, {CTLBIT_RIGHT, 9}, {CTLBIT_RIGHT, 10},
		{CTLBIT_RIGHT, 10}, {CTLBIT_LEFT, 9}};
	for (const auto& s : steps) {
		Press(s.nKey);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_TICK}) << s.nVolume;
		EXPECT_EQ(gOPTDATA.BgmVolume, s.nVolume);
		EXPECT_FLOAT_EQ(gBgm.GetVolume(), s.nVolume / 10.0f);
		ExpectDrawn(58 + 8 * s.nVolume - 1, 40, 8 * s.nVolume - 1, 56);
		ExpectNothingAt(58 + 8 * s.nVolume, 40);
	}
	for (int i = 0; i < 9; ++i) Press(CTLBIT_LEFT);
	EXPECT_EQ(gOPTDATA.BgmVolume, 0);
	EXPECT_FLOAT_EQ(gBgm.GetVolume(), 0.0f);
	ExpectNothingAt(58, 40);
	Press(CTLBIT_LEFT);
	EXPECT_EQ(gOPTDATA.BgmVolume, 0);
	Press(CTLBIT_RIGHT);
	ExpectDrawn(58, 40, 0, 56);
	ExpectDrawn(65, 40, 7, 56);
	ExpectNothingAt(66, 40);
}

TEST_F(OptionTest, SoundVolumeSetsEverySlotOnTheSoundScale)
{
	Open();
	Press(CTLBIT_DOWN);
	SoundsPlayed();
	Press(CTLBIT_RIGHT);
	EXPECT_EQ(SoundsPlayed(), Sounds{SE_TICK});
	EXPECT_EQ(gOPTDATA.SeVolume, 6);
	for (int nSlot : SOUND_SLOTS) EXPECT_EQ(gDSound.GetVolume(nSlot), 30) << nSlot;
	ExpectDrawn(105, 56, 47, 56);
	for (int i = 0; i < 8; ++i) Press(CTLBIT_LEFT);
	EXPECT_EQ(gOPTDATA.SeVolume, 0);
	EXPECT_EQ(gDSound.GetVolume(SE_TICK), 0);
	ExpectNothingAt(58, 56);
	EXPECT_EQ(gOPTDATA.BgmVolume, 5);
}

TEST_F(OptionTest, ResetQuestionAnswersAndItsWaysBack)
{
	Open();
	for (int i = 0; i < 3; ++i) Press(CTLBIT_DOWN);
	SoundsPlayed();
	// The way back of each case, then the window's rows move again.
	const struct {
		uint32_t nKey;
		Sounds sounds;
	} backs[] = {{CTLBIT_A, {SE_BLIP_DOWN}}, {CTLBIT_B, {SE_BLIP_DOWN}}, {CTLBIT_LS, {}}, {CTLBIT_RS2, {}}};
	for (const auto& b : backs) {
		Press(CTLBIT_A);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_CHIRP});
		ExpectDrawn(54, 96, 0, 120);  // the answers, the highlight under "no"
		ExpectDrawn(117, 96, 63, 120);
		ExpectDrawn(54, 100, 64, 124);
		ExpectDrawn(77, 103, 87, 127);
		ExpectNothingAt(78, 100);
		Press(CTLBIT_DOWN);  // no row change while the question is open
		Press(CTLBIT_RIGHT);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_TICK});
		ExpectNothingAt(54, 100);
		ExpectDrawn(86, 100, 64, 124);
		Press(CTLBIT_LEFT);
		ExpectDrawn(54, 100, 64, 124);
		SoundsPlayed();
		Press(b.nKey);
		EXPECT_EQ(SoundsPlayed(), b.sounds) << b.nKey;
		ExpectNothingAt(54, 96);
		ExpectNothingAt(54, 100);
		ExpectCursorOn(3);
	}
	EXPECT_EQ(gAPPWORK.bReset, 0);
	EXPECT_TRUE(IsOpen());
	EXPECT_EQ(ScrGetWvar(7), 1);
}

TEST_F(OptionTest, ResetWithYesClosesTheWindowAndStartsTheSceneScriptAgain)
{
	Open();
	for (int i = 0; i < 3; ++i) Press(CTLBIT_DOWN);
	Press(CTLBIT_A);
	Press(CTLBIT_RIGHT);
	SoundsPlayed();
	Run(1, CTLBIT_A);
	EXPECT_EQ(SoundsPlayed(), (Sounds{SE_CHIRP, SE_BLIP_DOWN}));
	EXPECT_FALSE(IsOpen());
	EXPECT_FALSE(Find("P_SCENE")->IsPaused());
	EXPECT_EQ(ScrGetWvar(7), 1);
	Run(3);
	EXPECT_EQ(ScrGetWvar(7), 2);
	// The question is answered: the window reopens on its rows.
	Open();
	ExpectNothingAt(54, 96);
	ExpectNothingAt(54, 100);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(OptionTest, QuestionLeftOpenByStartIsOpenAgainNextTime)
{
	Open();
	for (int i = 0; i < 3; ++i) Press(CTLBIT_DOWN);
	Press(CTLBIT_A);
	Press(CTLBIT_START);
	EXPECT_FALSE(IsOpen());
	SoundsPlayed();
	Open();
	ExpectDrawn(54, 100, 64, 124);
	Press(CTLBIT_RIGHT);
	ExpectDrawn(86, 100, 64, 124);
}

TEST_F(OptionTest, CloseRowAsksTheShellToCloseTheWindow)
{
	Open();
	Press(CTLBIT_UP);
	SoundsPlayed();
	Run(1, CTLBIT_A);
	EXPECT_EQ(SoundsPlayed(), (Sounds{SE_CHIRP, SE_BLIP_DOWN}));
	EXPECT_FALSE(IsOpen());
	EXPECT_EQ(gAPPWORK.bOption, 0);
	EXPECT_FALSE(Find("P_SCENE")->IsPaused());
}

// The same with a real window, on SDL's dummy video driver.
class OptionWindowSizeTest : public OptionTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(window.IsOpen());
		OptionTest::SetUp();
	}
	static bool IsFullScreen()
	{
		return (SDL_GetWindowFlags(CAppWindow::Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
	}
	// A window of its own size, not the full screen.
	static void ExpectClient(int x, int y, int w, int h)
	{
		int nX, nY, nW, nH;
		PlatformWindowGetClientRect(&nX, &nY, &nW, &nH);
		EXPECT_FALSE(IsFullScreen());
		EXPECT_EQ(nX, x);
		EXPECT_EQ(nY, y);
		EXPECT_EQ(nW, w);
		EXPECT_EQ(nH, h);
	}

	CAppWindow window;
};

TEST_F(OptionWindowSizeTest, StartUpPlacesTheWindowForTheSavedSize)
{
	gOPTDATA.WinX = 300;
	gOPTDATA.WinY = 200;
	gOPTDATA.WinSize = 2;
	ApplyOption();
	ExpectClient(140, 80, 480, 360);
}

TEST_F(OptionWindowSizeTest, SizesWrapAroundTheClientAreasCentre)
{
	gOPTDATA.WinX = 400;
	gOPTDATA.WinY = 300;
	Open();
	Press(CTLBIT_DOWN);
	Press(CTLBIT_DOWN);
	const struct {
		uint32_t nKey;
		int32_t nSize;
		int x, y, w, h;  // w 0: the whole screen
	} steps[] = {
		{CTLBIT_RIGHT, 2, 240, 180, 480, 360},
		{CTLBIT_RIGHT, 3, 160, 120, 640, 480},
		{CTLBIT_RIGHT, 4, 0, 0, 0, 0},
		{CTLBIT_RIGHT, 0, 400, 300, 160, 120},
		{CTLBIT_LEFT, 4, 0, 0, 0, 0},
		{CTLBIT_LEFT, 3, 160, 120, 640, 480},
	};
	for (const auto& s : steps) {
		SoundsPlayed();
		Press(s.nKey);
		EXPECT_EQ(SoundsPlayed(), Sounds{SE_TICK});
		EXPECT_EQ(gOPTDATA.WinSize, s.nSize);
		if (s.w) {
			ExpectClient(s.x, s.y, s.w, s.h);
		} else {
			EXPECT_TRUE(IsFullScreen()) << s.nSize;
		}
		ExpectDrawn(58 + 16 * s.nSize, 76, 64, 68);
	}
}

}  // namespace
