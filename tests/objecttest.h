#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "scene/game/map/hitarea.h"
#include "scene/game/stage/area.h"
#include "system/memory/mcb.h"
#include "system/process.h"
#include "system/script/scriptcore/basicvar.h"
#include "tests/actorprocess.h"
#include "tests/playertest.h"

// The hero's place when it must stay clear of the objects under test.
inline const char* const HERO_AWAY = "@PLAYER POS 40 40 VEC_D";

// The field objects of a stage script's "*START" in a real area with the
// hero, stepped frame by frame. Events run as the game scene runs them: the
// frame after one is asked for its label is queued, and once it is over the
// hero and P_MONS go on.
class ObjectTest : public PlayerTest {
protected:
	void SetUp() override
	{
		PlayerTest::SetUp();
		for (uint32_t i = 0; i < WVAR_NUM; ++i) ScrSetWvar(i, 0);
	}

	// The stage with the hero at its line, the objects' lines and the labels; the map drawn by the test.
	template <class F>
	void Build(const char* pHeroLine, std::initializer_list<const char*> objects,
		std::initializer_list<const char*> labels, F&& drawMap)
	{
		std::vector<std::string> start = {pHeroLine};
		for (const char* p : objects) start.push_back(p);
		std::string text = "*enter\r\n@END\r\n*START\r\n";
		for (const std::string& s : start) text += s + "\r\n";
		text += "@END\r\n";
		for (const char* p : labels) text += std::string(p) + "\r\n";
		dir.Write("data/script/stage.txt", text);
		StartStage();
		drawMap();
		RunUntilPlaced();
	}
	void Build(const char* pHeroLine, std::initializer_list<const char*> objects,
		std::initializer_list<const char*> labels = {})
	{
		Build(pHeroLine, objects, labels, [] {});
	}

	// One frame with the controls held.
	void Step(uint32_t nHeld = 0)
	{
		pad.nHeld = nHeld;
		Frame();
		if (!bEventRuns_ && IsEvent()) {
			RunEvent();
			bEventRuns_ = true;
		} else if (bEventRuns_ && !IsEvent()) {
			ResumePlayerAndMons();
			bEventRuns_ = false;
		}
	}
	void Steps(int n, uint32_t nHeld = 0)
	{
		for (int i = 0; i < n; ++i) Step(nHeld);
	}

	static CProcess* Effect() { return Find("P_EFFECT"); }
	static CProcess* Mons() { return Find("P_MONS"); }
	static CLayerRecords LayerOf(CProcess* pProcess, int nLayer)
	{
		CLayerRecords cRecords;
		pProcess->cSpriteMgr.DrawLayer(&cRecords, nLayer);
		return cRecords;
	}
	// The first map sprite of a layer of the process; fails the test when there is none.
	static CMapSpritePrm SpriteOf(CProcess* pProcess, int nLayer)
	{
		const CLayerRecords r = LayerOf(pProcess, nLayer);
		EXPECT_FALSE(r.mapSprites.empty()) << "layer " << nLayer;
		return r.mapSprites.empty() ? CMapSpritePrm() : r.mapSprites[0];
	}
	// The first map quad of a layer of the process; fails the test when there is none.
	static CQuadPrm QuadOf(CProcess* pProcess, int nLayer)
	{
		const CLayerRecords r = LayerOf(pProcess, nLayer);
		EXPECT_FALSE(r.mapQuads.empty()) << "layer " << nLayer;
		return r.mapQuads.empty() ? CQuadPrm() : r.mapQuads[0];
	}
	static bool IsSliding() { return (Mons()->nPauseCauses & PAUSE_SLIDE) != 0; }
	// The tag of an enabled tagged area on the pixel.
	static CHitTag* TagAt(float x, float y) { return FindTagInRect(x, y, 1, 1); }
	// Takes every free block of the process's pool, each written over with
	// the byte when one is given; GiveBack returns them.
	void FillPool(CProcess* pProcess, int nScribble = -1)
	{
		CContextScope scope(pProcess);
		for (uint32_t n = 1u << 20; n >= 32; n /= 2) {
			while (void* p = GosPoolAlloc(n, &pProcess->cMcb)) {
				if (nScribble >= 0) std::memset(p, nScribble, n);
				taken_.push_back(p);
			}
		}
	}
	void GiveBack(CProcess* pProcess)
	{
		for (void* p : taken_) GosPoolFree(p, &pProcess->cMcb);
		taken_.clear();
	}

private:
	bool bEventRuns_ = false;
	std::vector<void*> taken_;
};
