/*
 * Checks that bosses built from several parts are made whole or not at all. One table drives both
 * tests: the first builds each boss from its script line and counts what it draws, the second
 * calls its creator directly with the sprite pool one short. Each case builds and ends its own
 * stage, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "scene/game/enemies/bosses/dinosaur.h"
#include "scene/game/enemies/bosses/ryuu.h"
#include "scene/game/enemies/bosses/snakeeye.h"
#include "tests/fixtures/chaintest.h"

namespace {

// A chained enemy by its line and its creator, and its drawables in layer 8.
struct ChainCase {
	const char* pLine;
	std::function<bool()> create;  // made
	// The dinosaur's 6, for example, are its head and five pieces.
	size_t nDrawables;
};

const ChainCase CHAIN_CASES[] = {
	{"@MONS RYUU 200 120 *DEAD BIT(3)", [] { return CRyuu::Create(200, 120, nullptr, 0) != nullptr; }, 13},
	{"@MONS DINOSAUR 200 120 *DEAD", [] { return CDinosaur::Create(200, 120, nullptr) != nullptr; }, 6},
	{"@MONS SNAKEEYE 200 120 *DEAD", [] { return CSnakeEye::Create(200, 120, nullptr) != nullptr; }, 5},
};

class ChainsTest : public ChainTest {
protected:
	// Counts everything in the layer, so the boss must be the stage's only enemy there.
	static size_t Drawables()
	{
		const CLayerRecords r = LayerOf(Mons(), MONS_BODY_LAYER);
		return r.mapSprites.size() + r.mapQuads.size();
	}
};

TEST_F(ChainsTest, TheScriptLineMakesEveryPart)
{
	for (const ChainCase& c : CHAIN_CASES) {
		SCOPED_TRACE(c.pLine);
		BuildMons({c.pLine});
		EXPECT_EQ(Drawables(), c.nDrawables);
		EndStage();
	}
}

// With a drawable short, nothing is made: every part made before is taken
// back with its task, hit area and pool block.
TEST_F(ChainsTest, APoolWithoutRoomForEveryPartMakesNone)
{
	for (const ChainCase& c : CHAIN_CASES) {
		SCOPED_TRACE(c.pLine);
		BuildMons({});
		CSpriteMgr& cSprites = Mons()->cSpriteMgr;
		std::vector<CMapSprite*> taken;
		// Ryuu needs 13, so 12 stay free and creation fails only at the last one.
		const int nLeft = (int)c.nDrawables - 1;
		while (cSprites.GetFreeCount() > nLeft) taken.push_back(cSprites.Create<CMapSprite>());
		const int32_t nTasks = LiveMonsTasks();
		uint32_t nUsed = 0, nFree = 0;
		Mons()->cMcb.GetUsage(&nUsed, &nFree);
		{
			CContextScope scope(Mons());
			CAssertCapture cEmpty;
			EXPECT_FALSE(c.create());
		}
		uint32_t nUsedAfter = 0, nFreeAfter = 0;
		Mons()->cMcb.GetUsage(&nUsedAfter, &nFreeAfter);
		EXPECT_EQ(nFreeAfter, nFree);
		EXPECT_EQ(cSprites.GetFreeCount(), nLeft);
		EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
		// Ended tasks leave the pool on their next turn, so they are counted after a frame.
		Step();
		EXPECT_EQ(LiveMonsTasks(), nTasks);
		for (CMapSprite* s : taken) cSprites.Release(s);
		EndStage();
	}
}

}  // namespace
