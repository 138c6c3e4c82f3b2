#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "scene/game/stage/gamescene.h"
#include "system/gamedata/gamedata.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/sound/dsound.h"
#include "system/tools/textcopy.h"
#include "tests/audiofiles.h"
#include "tests/playertest.h"
#include "tests/scriptfixture.h"
#include "tests/soundlog.h"
#include "tests/spritevisitors.h"

// The layer of a door's leaves.
constexpr int LEAF_LAYER = 12;

// The draw records of one layer of a process, in drawing order.
class CObjectLayer : public CIgnoreVisitor {
public:
	void DrawMapSprite(CMapSpritePrm* p) override { sprites.push_back(*p); }
	void DrawMapQuad(CQuadPrm* p) override { quads.push_back(*p); }

	std::vector<CMapSpritePrm> sprites;
	std::vector<CQuadPrm> quads;
};

// Field objects in a game as it plays: the game scene runs the stage
// script's "*START" (the objects' lines, then the hero's "@PLAYER POS") and
// the events the objects start; the test's labels count in WVARs. The map is
// open floor; the door and locked sounds are loaded, so their plays are logged.
class FieldObjectTest : public PlayerTest {
protected:
	void SetUp() override
	{
		PlayerTest::SetUp();
		PlatformAudioHold(true);
		const std::string wav = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.05));
		for (int nSlot : SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wav.c_str()));
		PlatformAudioTakeLog();
		for (uint32_t i = 0; i < WVAR_NUM; ++i) ScrSetWvar(i, 0);
		bPlayed_ = false;
	}
	void TearDown() override
	{
		for (int nSlot : SOUNDS) gDSound.Unload(nSlot);
		PlatformAudioHold(false);
		PlayerTest::TearDown();
	}

	// The game on the stage; runs until the hero is placed and the area shown.
	void Play(std::initializer_list<const char*> startLines, std::initializer_list<const char*> labels = {})
	{
		WriteStage(startLines, labels);
		pad.nHeld = 0;
		GetGameScene(0);
		CopyText(gGAMEDATA.StageFile, sizeof(gGAMEDATA.StageFile), "stage.txt");
		CopyText(gGAMEDATA.StageLabel, sizeof(gGAMEDATA.StageLabel), "*START");
		StartProcess("P_GAME", P_GAME_SIZE, &GAME_HOOKS, &GameStartProc, 3, nullptr, 0);
		RunUntilPlaced();
		PlatformAudioTakeLog();
		bPlayed_ = true;
	}
	// A new kernel for the next case of a table, once a game was played.
	void Fresh()
	{
		if (!bPlayed_) return;
		TearDown();
		SetUp();
	}
	// Frames while the controls are held, until the WVAR is set; the frames it took, or -1.
	int FramesUntil(int nWvar, int nMax, uint32_t nHeld = 0)
	{
		for (int i = 1; i <= nMax; ++i) {
			Frames(1, nHeld);
			if (ScrGetWvar(nWvar)) return i;
		}
		return -1;
	}

public:
	// Frames while the controls are held, until an event is asked for; the frames it took, or -1.
	int FramesUntilEvent(int nMax, uint32_t nHeld)
	{
		for (int i = 1; i <= nMax; ++i) {
			Frames(1, nHeld);
			if (IsEvent()) {
				pad.nHeld = 0;
				return i;
			}
		}
		pad.nHeld = 0;
		return -1;
	}

	static CProcess* Mons() { return Find("P_MONS"); }
	static CProcess* Effect() { return Find("P_EFFECT"); }
	static CObjectLayer Layer(CProcess* pProcess, int nLayer)
	{
		CObjectLayer cRecords;
		pProcess->cSpriteMgr.DrawLayer(&cRecords, nLayer);
		return cRecords;
	}
	// Code run as a step of the process would run it: with the process current.
	template <class F>
	static auto In(CProcess* pProcess, F&& fn)
	{
		CContextScope cScope(pProcess);
		return fn();
	}
	static bool IsPaused(const char* pName) { return IsProcessPaused(pName) != 0; }
	// What the process has in use: tasks, sprites and pool bytes.
	struct Usage {
		int32_t nTasks;
		int nFreeSprites;
		uint32_t nPoolUsed;
		bool operator==(const Usage&) const = default;
	};
	static Usage UsageOf(CProcess* pProcess)
	{
		uint32_t nUsed = 0, nFree = 0;
		pProcess->cMcb.GetUsage(&nUsed, &nFree);
		return {pProcess->cTaskPool.GetLiveCount(), pProcess->cSpriteMgr.GetFreeCount(), nUsed};
	}
	// Takes every free sprite of the process; gives them back when it goes.
	struct SpriteHog {
		explicit SpriteHog(CProcess* pProcess) : pProcess_(pProcess)
		{
			CContextScope cScope(pProcess_);
			while (CMapSprite* p = pProcess_->cSpriteMgr.Create<CMapSprite>()) taken_.push_back(p);
		}
		~SpriteHog()
		{
			CContextScope cScope(pProcess_);
			for (CMapSprite* p : taken_) pProcess_->cSpriteMgr.Release(p);
		}
		CProcess* pProcess_;
		std::vector<CMapSprite*> taken_;
	};
protected:
	// A script line run now, as a label of the stage would run it; 1 when carried out.
	int Run(const std::string& line) { return RunScriptLine(pScript_, line); }

	static constexpr int SE_LOCKED = 18;
	static constexpr int SE_DOOR = 22;
	static constexpr int SOUNDS[] = {SE_LOCKED, SE_DOOR};

private:
	std::unique_ptr<ScrTextBuff> pScript_;
	bool bPlayed_ = false;
	static constexpr CProcessHooks GAME_HOOKS = {nullptr, nullptr, &GameReceiveMsg};
};
