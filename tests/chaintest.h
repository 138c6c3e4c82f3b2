#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "system/gos.h"
#include "system/memory/mcb.h"
#include "tests/assertcapture.h"
#include "tests/monstest.h"

// The enemies made of a head and followers, made straight in P_MONS so that
// a test reads the head's record, on the enemies' real area.
class ChainTest : public MonsTest {
protected:
	// The stage with the hero at (40, 40); then the creator's call in P_MONS.
	template <class F>
	auto Make(F&& create)
	{
		BuildMons({});
		CContextScope scope(Mons());
		return create();
	}
	// The quads of layer 8, the head's first.
	static std::vector<CQuadPrm> Quads() { return LayerOf(Mons(), MONS_BODY_LAYER).mapQuads; }
	static std::vector<CMapSpritePrm> Sprites() { return LayerOf(Mons(), MONS_BODY_LAYER).mapSprites; }
	static int32_t LiveMonsTasks() { return Mons()->cTaskPool.GetLiveCount(); }
	// The flesh fragments flying in the effects' layer 8.
	static std::vector<CMapSpritePrm> Fragments()
	{
		std::vector<CMapSpritePrm> fragments;
		for (const CMapSpritePrm& s : LayerOf(Effect(), MONS_BODY_LAYER).mapSprites)
			if (s.u == FRAGMENT_U && s.v == FRAGMENT_V) fragments.push_back(s);
		return fragments;
	}
	// A player attack on the rectangle for one frame; the next frame, in
	// which the enemy answers it, is stepped too.
	void Strike(float x, float y, float w, float h, uint32_t nKind)
	{
		{
			TestArea cAttack(x, y, w, h, HITGROUP_ATTACK, nKind);
			Step();
		}
		Step();
	}
	// Every free byte of the process's pool overwritten, as a record freed
	// and taken by another would be: a part that still read a freed leader
	// would find 0xA5 in every field.
	static void PoisonFreeMemory(CProcess* pProcess)
	{
		CAssertCapture cFull;  // the last allocation finds the pool full
		std::vector<void*> blocks;
		for (uint32_t n = 1u << 20; n >= MEM_UNIT_SZ; n /= 2) {
			while (void* p = GosPoolAlloc(n, &pProcess->cMcb)) {
				std::memset(p, POISON, n);
				blocks.push_back(p);
			}
		}
		for (void* p : blocks) GosPoolFree(p, &pProcess->cMcb);
	}
	static constexpr int POISON = 0xA5;
	static constexpr uint16_t FRAGMENT_U = 96, FRAGMENT_V = 72;  // the flesh fragment's picture
};
