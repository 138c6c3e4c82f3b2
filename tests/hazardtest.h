#pragma once

#include <gtest/gtest.h>

#include "scene/game/map/hitarea.h"
#include <utility>
#include <vector>

#include "system/process.h"
#include "system/sprite/sprite.h"
#include "tests/assertcapture.h"
#include "tests/objecttest.h"

// The layer of the hazards' sprites.
constexpr int HAZARD_LAYER = 8;

// The moving hazards of a stage script in a real area, the hero far off.
class HazardTest : public ObjectTest {
protected:
	template <class F>
	void BuildHazard(const char* pLine, F&& drawMap)
	{
		Build("@PLAYER POS 40 40 VEC_D", {pLine}, {}, drawMap);
	}
	void BuildHazard(const char* pLine) { BuildHazard(pLine, [] {}); }
	// The corner of the first sprite of the layer in P_MONS; (-1, -1) when there is none.
	static std::pair<int, int> At(int nLayer)
	{
		const CLayerRecords r = LayerOf(Mons(), nLayer);
		if (r.mapSprites.empty()) return {-1, -1};
		return {r.mapSprites[0].x, r.mapSprites[0].y};
	}
	// What a probe in the hero's group feels on the rectangle this frame.
	uint32_t Felt(float x, float y, float w, float h)
	{
		TestArea cProbe(x, y, w, h, HITGROUP_PLAYER, 0);
		Step();
		return cProbe.cArea.nHit & (2u << HITGROUP_MONS | 2u << HITGROUP_MONS_ATTACK);
	}
	enum Full { MEMORY, SPRITES, TASKS };
	// Nothing of the process's tasks, sprites or areas is left, and no block
	// of its pool taken, after a creator met the full pool.
	template <class F>
	void ExpectBacksOut(Full nFull, F&& create)
	{
		SCOPED_TRACE(nFull);
		CProcess* pMons = Mons();
		const int32_t nTasks = pMons->cTaskPool.GetLiveCount();
		uint32_t nUsed0 = 0, nFree0 = 0;
		pMons->cMcb.GetUsage(&nUsed0, &nFree0);
		std::vector<CMapSprite*> sprites;
		std::vector<TCB*> tasks;
		{
			CContextScope scope(pMons);
			if (nFull == MEMORY) FillPool(pMons);
			if (nFull == SPRITES)
				while (CMapSprite* p = pMons->cSpriteMgr.Create<CMapSprite>()) sprites.push_back(p);
			if (nFull == TASKS)
				while (TCB* p = CreateTask(&Idle, 3)) tasks.push_back(p);
			CAssertCapture cAsserts;  // the kernel reports the empty pool
			create();
			for (CMapSprite* p : sprites) pMons->cSpriteMgr.Release(p);
			for (TCB* p : tasks) pMons->cTaskPool.KillTask(p);
			if (nFull == MEMORY) GiveBack(pMons);
		}
		uint32_t nUsed = 0, nFree = 0;
		pMons->cMcb.GetUsage(&nUsed, &nFree);
		EXPECT_EQ(nUsed, nUsed0);
		Step();
		EXPECT_EQ(pMons->cTaskPool.GetLiveCount(), nTasks);
		EXPECT_TRUE(LayerOf(pMons, 8).mapSprites.empty());
		EXPECT_TRUE(LayerOf(pMons, 10).mapSprites.empty());
		EXPECT_FALSE(IsMonsInRect(0, 0, 1600, 1600));
	}

private:
	static void Idle(TCB*) {}
};
