#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scene/game/hero/player.h"
#include "system/memory/mcb.h"
#include "tests/monstest.h"

// The bosses' fixture: the hero kept out of harm's way while a boss shoots
// at it, and a process's free memory written over, so that a part that
// still read a freed record would read garbage (and the sanitizers see it).
class BossTest : public MonsTest {
protected:
	// Frames with the hero invincible, so that nothing knocks it out of place.
	void GuardedSteps(int n)
	{
		for (int i = 0; i < n; ++i) {
			gPLAYER.nInvincible = 60;
			Step();
		}
	}
	// Every free byte of the process's pool set to 0x7F, the blocks given back.
	static void ScribbleFreeMemory(CProcess* pProcess)
	{
		std::vector<void*> blocks;
		CContextScope scope(pProcess);
		for (uint32_t n = 1u << 20; n >= 32; n /= 2) {
			while (void* p = GosPoolAlloc(n, &pProcess->cMcb)) {
				std::memset(p, 0x7F, n);
				blocks.push_back(p);
			}
		}
		for (void* p : blocks) GosPoolFree(p, &pProcess->cMcb);
	}
	// The first map quad of a layer of the process; a default one when there is none.
	static CQuadPrm QuadOf(CProcess* pProcess, int nLayer)
	{
		const CLayerRecords r = LayerOf(pProcess, nLayer);
		return r.mapQuads.empty() ? CQuadPrm() : r.mapQuads[0];
	}
	static size_t QuadsOf(CProcess* pProcess, int nLayer) { return LayerOf(pProcess, nLayer).mapQuads.size(); }
};
