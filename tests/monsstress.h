#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/monstest.h"

// What a process holds: live tasks, free sprites, free pool bytes.
struct StressPoolState {
	int32_t nTasks;
	int nFreeSprites;
	uint32_t nFreeBytes;
	bool operator==(const StressPoolState&) const = default;
};

inline void PrintTo(const StressPoolState& s, std::ostream* pOut)
{
	*pOut << s.nTasks << " tasks, " << s.nFreeSprites << " free sprites, " << s.nFreeBytes << " free bytes";
}

constexpr const char* STRESS_PROCESSES[] = {"P_MONS", "P_EFFECT", "P_PLAYER"};
constexpr int STRESS_FRAMES = 10000;

// Armies of enemies round an invincible hero for thousands of frames, each
// drawn: the pools of the enemies, the effects and the hero are compared
// before the enemies came and after they died.
class StressTest : public MonsTest {
protected:
	static StressPoolState StateOf(CProcess* pProcess)
	{
		return {pProcess->cTaskPool.GetLiveCount(), pProcess->cSpriteMgr.GetFreeCount(), FreeBytes(pProcess)};
	}
	static std::vector<StressPoolState> States()
	{
		std::vector<StressPoolState> states;
		for (const char* pName : STRESS_PROCESSES) states.push_back(StateOf(Find(pName)));
		return states;
	}
	// Frames, each drawn, with the hero kept invincible.
	void StressSteps(int n)
	{
		for (int i = 0; i < n; ++i) {
			GuardedSteps(1);
			GosDraw();
		}
	}
	// Attacks of the kinds in turn over the whole map every fourth frame,
	// at most the frames given, until the pools are as before.
	void StrikeUntil(const std::vector<StressPoolState>& before, std::initializer_list<uint32_t> attacks, int nFrames)
	{
		const std::vector<uint32_t> kinds(attacks);
		for (int i = 0; i < nFrames && States() != before; ++i) {
			if (i % 4 == 0) {
				TestArea cAttack(-1e6f, -1e6f, 2e6f, 2e6f, HITGROUP_ATTACK, kinds[i / 4 % kinds.size()]);
				StressSteps(1);
			} else {
				StressSteps(1);
			}
		}
	}
	void ExpectPoolsAsBefore(const std::vector<StressPoolState>& before)
	{
		const std::vector<StressPoolState> after = States();
		for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << STRESS_PROCESSES[i];
	}
	void BuildStressStage() { Build("@PLAYER POS 160 120 VEC_D", {}, {"*DEAD", "@ADD WVAR00 1", "@ENDEVENT"}); }
};
