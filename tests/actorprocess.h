#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "scene/game/map/hitarea.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/processsize.h"
#include "tests/smallmap.h"
#include "tests/spritevisitors.h"

// The hero's process P_PLAYER at its real sizes on an empty small map; the
// game's objects are made in it as the hero makes them.
class ActorProcessTest : public SmallMapTest {
protected:
	void SetUp() override
	{
		SmallMapTest::SetUp();
		ResetHitGroups();
		StartPlayerProcess();
		ASSERT_NE(nullptr, pProcess_);
	}
	void TearDown() override
	{
		ResetHitGroups();  // the areas die with the kernel's pools
		SmallMapTest::TearDown();
	}

	// A new P_PLAYER in the frame after this one.
	void StartPlayerProcess()
	{
		StartProcess("P_PLAYER", P_PLAYER_SIZE.nPoolBytes, P_PLAYER_SIZE.nTcbCount, P_PLAYER_SIZE.nTcbWorkSize,
			P_PLAYER_SIZE.nSpriteCount, P_PLAYER_SIZE.nSpriteWorkSize, nullptr, &CTaskPool::EndTaskProc, 0,
			nullptr, 0);
		GosUpdate();
		pProcess_ = Find("P_PLAYER");
	}
	// Runs code as a step of P_PLAYER would: with the process current.
	template <class F>
	void InProcess(F&& fn)
	{
		CContextScope cScope(pProcess_);
		fn();
	}
	// Frames of the kernel, each with the area's hit resolution.
	static void Frames(int n)
	{
		for (int i = 0; i < n; ++i) {
			GosUpdate();
			ResolveHits();
		}
	}
	CLayerRecords Layer(int nLayer)
	{
		CLayerRecords cRecords;
		pProcess_->cSpriteMgr.DrawLayer(&cRecords, nLayer);
		return cRecords;
	}
	int FreeSprites() const { return pProcess_->cSpriteMgr.GetFreeCount(); }
	uint32_t PoolUsed() const
	{
		uint32_t nUsed = 0, nFree = 0;
		pProcess_->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}
	int LiveTasks() const { return pProcess_->cTaskPool.GetLiveCount(); }

	CProcess* pProcess_ = nullptr;
};
