/*
 * Tests AppUpdate's handling of the start button and of the option and reset requests in gAPPWORK.
 * Idle processes stand in for the scene and the options, and their flags show which of the two
 * runs. Played sounds are read from the platform's audio log. Input map, sound bank and gAPPWORK
 * are global, so the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "platform/audio.h"
#include "system/control/controlid.h"
#include "system/control/ctldevreplay.h"
#include "system/control/inputmap.h"
#include "system/control/replaytape.h"
#include "system/gamedata/appwork.h"
#include "system/process.h"
#include "system/screeneffect.h"
#include "system/sound/dsound.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/kerneltest.h"

namespace {

// P_SCENE runs, P_OPTION waits paused and hidden, as after start-up.
class AppUpdateTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Start("P_SCENE", &Idle);
		Start("P_OPTION", &Idle, 3, nullptr, PROCESS_PAUSE | PROCESS_HIDE);
		GosUpdate();
		ASSERT_EQ(gDSound.LoadWave(2, dir.Write("se2.wav", SineWave(1, 22050, 16, 440, 440, 0.05)).c_str()), 1);
		// Drops what was logged during the set-up, so the first check sees only events of the
		// test.
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		// The input map holds a pointer to this member, so it must be removed before the fixture
		// is destroyed.
		gInputMap.RemoveDevice(&replay);
		gDSound.Unload(2);
		gAPPWORK = APPWORK();
		KernelTest::TearDown();
	}
	static bool Sound2Played()
	{
		// Taking the log also empties it, so each call reports only the sounds since the last one;
		// a second call without an update between would give false.
		for (const PlatformVoiceEvent& e : PlatformAudioTakeLog())
			if (e.nVoice == 2 && e.bPlay) return true;
		return false;
	}
	static uint32_t Flags(const char* pName) { return Find(pName)->nFlags; }

	CScratchDir dir;
	CReplayTape tape;
	CCtlDevReplay replay;
};

TEST_F(AppUpdateTest, StartSwapsTheScenesAndTheOptionsBothWays)
{
	// Each run lasts one frame, matching one AppUpdate below: press, release, press, hold. The
	// release lets the second press count as a new trigger.
	tape.AddRun(1, CTLBIT_START);
	tape.AddRun(1, 0);
	tape.AddRun(1, CTLBIT_START);
	tape.AddRun(1, CTLBIT_START);  // held: no second trigger
	gInputMap.AddFrontDevice(&replay);
	tape.Attach(replay);
	replay.StartPlay();

	AppUpdate();
	EXPECT_EQ(Flags("P_SCENE"), PROCESS_PAUSE | PROCESS_HIDE);
	EXPECT_EQ(Flags("P_OPTION"), 0u);
	EXPECT_TRUE(Sound2Played());
	AppUpdate();
	EXPECT_EQ(Flags("P_OPTION"), 0u);
	EXPECT_FALSE(Sound2Played());
	AppUpdate();
	EXPECT_EQ(Flags("P_SCENE"), 0u);
	EXPECT_EQ(Flags("P_OPTION"), PROCESS_PAUSE | PROCESS_HIDE);
	EXPECT_TRUE(Sound2Played());
	AppUpdate();
	EXPECT_EQ(Flags("P_SCENE"), 0u);
	EXPECT_FALSE(Sound2Played());
}

TEST_F(AppUpdateTest, OptionRequestTogglesOnceAndPlaysSoundTwo)
{
	gAPPWORK.bOption = 1;
	AppUpdate();
	EXPECT_EQ(gAPPWORK.bOption, 0);
	EXPECT_EQ(Flags("P_OPTION"), 0u);
	EXPECT_TRUE(Sound2Played());
	// The request was cleared by the first update, so a second one must not swap the processes
	// back.
	AppUpdate();
	EXPECT_EQ(Flags("P_OPTION"), 0u);
}

TEST_F(AppUpdateTest, ResetRequestRestartsTheSceneTreeWithEveryEffectOff)
{
	{
		// With P_SCENE current, P_TITLE is started beneath it and has to vanish when the scene
		// restarts.
		CContextScope scene(Find("P_SCENE"));
		Start("P_TITLE", &Idle);
	}
	GosUpdate();
	// The new scene has the same name as the old one, so only the serial number tells them apart.
	const uint32_t nOldScene = Find("P_SCENE")->GetSerial();
	SetEffectGray();
	SetEffectWave(40);
	SetEffectBrightness(-100);
	// A looping sound does not end by itself, so IsPlaying turning false shows that the reset
	// stopped it.
	gDSound.SetLoop(2, DSOUND_LOOP_ON);
	gDSound.Play(2);
	gAPPWORK.bReset = 1;
	AppUpdate();
	EXPECT_EQ(gAPPWORK.bReset, 0);
	EXPECT_FALSE(gDSound.IsPlaying(2));
	for (int nSlot = 0; nSlot < SCREEN_EFFECT_SLOT_MAX; ++nSlot) EXPECT_FALSE(GetScreenEffect(nSlot).bActive) << nSlot;
	EXPECT_EQ(GetScreenEffect(0).nType, EFFECT_NONE);
	// The process tree is checked only after this further kernel frame; the request flag, sound
	// and effects are already settled when AppUpdate returns.
	GosUpdate();
	ASSERT_NE(Find("P_SCENE"), nullptr);
	EXPECT_NE(Find("P_SCENE")->GetSerial(), nOldScene);
	EXPECT_EQ(Find("P_TITLE"), nullptr);
	EXPECT_NE(Find("P_OPTION"), nullptr);
}

}  // namespace
