#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "system/sound/dsound.h"
#include "system/sprite/spriteprm.h"
#include "tests/assertcapture.h"
#include "tests/audiofiles.h"
#include "tests/playertest.h"
#include "tests/soundlog.h"
#include "tests/spritevisitors.h"

// The dash among the sub-items.
constexpr int ITEM_DASH = 6;
// The hero at (100, 100) facing down, up, left and right.
const char* const POS_LINES[4] = {"@PLAYER POS 100 100 VEC_D", "@PLAYER POS 100 100 VEC_U",
	"@PLAYER POS 100 100 VEC_L", "@PLAYER POS 100 100 VEC_R"};

// A quad's corners, x then y.
struct QuadCorners {
	std::array<int16_t, 4> x, y;
	bool operator==(const QuadCorners&) const = default;
};

inline QuadCorners CornersOf(const CQuadPrm& q)
{
	return {{q.x[0], q.x[1], q.x[2], q.x[3]}, {q.y[0], q.y[1], q.y[2], q.y[3]}};
}

inline std::ostream& operator<<(std::ostream& os, const QuadCorners& c)
{
	for (int i = 0; i < 4; ++i) os << "(" << c.x[i] << ", " << c.y[i] << ")";
	return os;
}

// A rectangle of a hit area in whole pixels.
struct AreaRect {
	int32_t x, y, w, h;
	bool operator==(const AreaRect&) const = default;
};

inline AreaRect RectOf(const CHitArea& a)
{
	return {(int32_t)a.x, (int32_t)a.y, (int32_t)a.w, (int32_t)a.h};
}

inline std::ostream& operator<<(std::ostream& os, const AreaRect& r)
{
	return os << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

// The hero with its sword, shield and cape in a stage of the test's, the
// sounds they play loaded as short waves.
class ArmsTest : public PlayerTest {
protected:
	static constexpr int SOUNDS[] = {7, 8, 14, 20};

	void SetUp() override
	{
		PlayerTest::SetUp();
		const std::string wave = dir.Write("se.wav", SineWave(1, 22050, 16, 440, 440, 0.01));
		for (int nSlot : SOUNDS) ASSERT_TRUE(gDSound.LoadWave(nSlot, wave.c_str())) << nSlot;
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		for (int nSlot : SOUNDS) gDSound.Unload(nSlot);
		PlayerTest::TearDown();
	}

	// In an area without the hero, the creator of one of its arms run in
	// P_PLAYER with only nFree sprites left there and, with bNoDrawTask,
	// none of P_PLAYER2's tasks: it makes nothing and gives back every
	// sprite and task it took.
	template <class F>
	void ExpectNothingLeft(int nFree, bool bNoDrawTask, F&& create)
	{
		CProcess* pPlayer = PlayerProcess();
		CProcess* pDraw = Find("P_PLAYER2");
		CSpriteMgr& cSprites = pPlayer->cSpriteMgr;
		std::vector<CMapSprite*> sprites;
		while (cSprites.GetFreeCount() > nFree) sprites.push_back(cSprites.Create<CMapSprite>());
		std::vector<TCB*> tasks;
		CAssertCapture asserts;
		while (bNoDrawTask) {
			TCB* pTask = AddProcessTask("P_PLAYER2", [](TCB*) {}, 0);
			if (!pTask) break;
			tasks.push_back(pTask);
		}
		const int nLive = pPlayer->cTaskPool.GetLiveCount();
		const int nDrawLive = pDraw->cTaskPool.GetLiveCount();
		{
			CContextScope scope(pPlayer);
			EXPECT_EQ(create(), nullptr);
		}
		EXPECT_EQ(cSprites.GetFreeCount(), nFree);
		Frame();
		EXPECT_EQ(pPlayer->cTaskPool.GetLiveCount(), nLive);
		EXPECT_EQ(pDraw->cTaskPool.GetLiveCount(), nDrawLive);
		for (TCB* pTask : tasks) pTask->pPool->KillTask(pTask);
		Frame();
		for (CMapSprite* pSprite : sprites) cSprites.Release(pSprite);
	}
};
