#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sound/dsound.h"
#include "tests/assertcapture.h"
#include "tests/audiofiles.h"
#include "tests/objecttest.h"
#include "tests/soundlog.h"

// Switches, triggers, warps and timed fires in a real area. Each label of
// LABELS counts its runs in a variable of its own, and the frames are
// counted, so a test sees when each label ran; sound slots 16 and 18 hold a
// tone, so that their plays are logged.
class TriggerTest : public ObjectTest {
protected:
	static constexpr int SE_FIRE = 16;
	static constexpr int SE_BUTTON = 18;
	// Label n of LABELS counts in WVAR n and leaves n in WVAR00.
	static constexpr const char* LABEL_NAMES[] = {"", "*S_ON", "*S_OFF", "*E", "*F", "*WARP1010"};
	enum Label { ON = 1, OFF, EVENT, FIRE, WARP };

	void SetUp() override
	{
		ObjectTest::SetUp();
		PlatformAudioHold(true);
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : {SE_FIRE, SE_BUTTON}) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		for (int n = 1; n <= WARP; ++n) {
			const std::string name = LABEL_NAMES[n], num = std::to_string(n);
			for (const std::string& s : {name, "@ADD WVAR0" + num + " 1", "@SET WVAR00 " + num}) labels_.push_back(s);
			// The warp's label is no event: it resumes the hero and the enemies itself.
			if (n == WARP) {
				for (const char* p : {"@P_RESUME P_PLAYER", "@P_RESUME P_MONS", "@END"}) labels_.push_back(p);
			} else {
				labels_.push_back("@ENDEVENT");
			}
		}
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		for (int nSlot : {SE_FIRE, SE_BUTTON}) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		ObjectTest::TearDown();
	}

	// The stage with the hero's line and the objects' lines, and the labels above.
	void BuildWith(const char* pHeroLine, std::initializer_list<const char*> objects)
	{
		std::string text = "*enter\r\n@END\r\n*START\r\n";
		text += std::string(pHeroLine) + "\r\n";
		for (const char* p : objects) text += std::string(p) + "\r\n";
		text += "@END\r\n";
		for (const std::string& s : labels_) text += s + "\r\n";
		dir.Write("data/script/stage.txt", text);
		StartStage();
		RunUntilPlaced();
		nFrame = 0;
		for (int n = 1; n <= WARP; ++n) ScrSetWvar(n, 0);
		PlatformAudioTakeLog();
	}
	// One counted frame; the frames in which the sound slots were played are logged.
	void Tick(uint32_t nHeld = 0)
	{
		Step(nHeld);
		++nFrame;
		for (int nSlot : SoundsPlayed()) sounds.push_back({nFrame, nSlot});
	}
	void Ticks(int n, uint32_t nHeld = 0)
	{
		for (int i = 0; i < n; ++i) Tick(nHeld);
	}
	// Frames until the label has run once more, 0 when it has not within nMax.
	int TicksUntilRun(Label n, int nMax = 200, uint32_t nHeld = 0)
	{
		const uint32_t nRuns = Runs(n);
		for (int i = 1; i <= nMax; ++i) {
			Tick(nHeld);
			if (Runs(n) != nRuns) return i;
		}
		return 0;
	}
	static uint32_t Runs(Label n) { return ScrGetWvar(n); }
	// Makes an object with the process's pool full: the failure is reported
	// and, a frame later, no task or sprite of it is left.
	template <class F>
	void ExpectFullPoolLeavesNothing(CProcess* pProcess, F&& create)
	{
		const int nTasks = pProcess->cTaskPool.GetLiveCount();
		const int nSprites = pProcess->cSpriteMgr.GetFreeCount();
		CAssertCapture asserts;
		FillPool(pProcess);
		{
			CContextScope scope(pProcess);
			create();
		}
		GiveBack(pProcess);
		EXPECT_GT(asserts.Count(), 0u);
		Tick();
		EXPECT_EQ(pProcess->cTaskPool.GetLiveCount(), nTasks);
		EXPECT_EQ(pProcess->cSpriteMgr.GetFreeCount(), nSprites);
	}

	struct SoundAt {
		int nFrame;
		int nSlot;
		bool operator==(const SoundAt& o) const { return nFrame == o.nFrame && nSlot == o.nSlot; }
	};
	int nFrame = 0;
	std::vector<SoundAt> sounds;

private:
	std::vector<std::string> labels_;
};
