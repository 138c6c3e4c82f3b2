/*
 * Drives the pause menu frame by frame with chosen keys and checks its answer, its pictures and
 * the release of what it took. PauseMenuOverlay tells the shared OverlayTest fixture how to open,
 * poll and close the menu. An answer only makes IsPauseMenuOpen return 0; the game scene closes
 * the menu one frame later, and only then do its sprites come back.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "scene/game/ui/pausemenu.h"
#include "system/control/controlid.h"
#include "tests/fixtures/overlaytest.h"

namespace {

struct PauseMenuOverlay {
	static constexpr uint32_t KEY = CTLBIT_LS;
	static void Open() { OpenPauseMenu(); }
	static int32_t IsOpen() { return IsPauseMenuOpen(); }
	// The game scene reads the choice after closing the menu.
	static void Close()
	{
		ClosePauseMenu();
		nResult = GetPauseMenuResult();
	}
	// Starts at -1, which no case expects, so a result that was never stored would show in the
	// first case.
	static inline int32_t nResult = -1;
};

class PauseMenuTest : public OverlayTest<PauseMenuOverlay> {
protected:
	// Relies on the order of the sprites in P_GAME: the window comes first and the cursor second,
	// so the cursor is drawn over it.
	static CSpritePrm Window() { return Sprites("P_GAME")[0]; }
	static CSpritePrm Cursor() { return Sprites("P_GAME")[1]; }
};

// LS opens the menu at frame 1; it reads keys from frame 2.
TEST_F(PauseMenuTest, ReturnAndQuit)
{
	const struct {
		const char* pWhat;
		std::map<int, uint32_t> keys;  // by frame
		int nAnswerFrame;
		int32_t nResult;
	} cases[] = {
		{"LS goes on", {{3, CTLBIT_LS}}, 3, 0},
		{"LS wins over DOWN in its frame", {{3, CTLBIT_DOWN}, {5, CTLBIT_LS | CTLBIT_DOWN}}, 5, 0},
		{"A on the first goes on", {{2, CTLBIT_A}}, 2, 0},
		{"DOWN then A quits with 1", {{3, CTLBIT_DOWN}, {5, CTLBIT_A}}, 5, 1},
		{"UP from the first quits with 2", {{3, CTLBIT_UP}, {5, CTLBIT_A}}, 5, 2},
		{"DOWN past the third wraps", {{3, CTLBIT_DOWN}, {5, CTLBIT_DOWN}, {7, CTLBIT_DOWN}, {9, CTLBIT_A}}, 9, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		const int nFree = Find("P_GAME")->cSpriteMgr.GetFreeCount();
		const int nClosedBefore = nClosed;
		// The cases share one P_GAME, so the frame count starts again for each; the LS press below
		// is then frame 1 and the key maps hold for every case.
		nFrame = 0;
		Press(CTLBIT_LS);
		ASSERT_EQ(IsPauseMenuOpen(), 1);
		EXPECT_EQ(Find("P_GAME")->cSpriteMgr.GetFreeCount(), nFree - 2);
		int32_t nChoice = 0;
		while (nFrame < c.nAnswerFrame) {
			// Press runs a frame itself, so the key is looked up for the frame about to run.
			const auto it = c.keys.find(nFrame + 1);
			const uint32_t nKeys = it == c.keys.end() ? 0 : it->second;
			Press(nKeys);
			// Follows the expected line beside the menu: UP from 0 gives (0 + 2) % 3 = 2, so the
			// cursor must stand at 48 + 8 * 2 = 64.
			if (nKeys == CTLBIT_UP) nChoice = (nChoice + 2) % 3;
			if (nKeys == CTLBIT_DOWN) nChoice = (nChoice + 1) % 3;
			if (nFrame < c.nAnswerFrame) {
				EXPECT_EQ(IsPauseMenuOpen(), 1) << nFrame;
				EXPECT_EQ(Cursor().y, 48 + 8 * nChoice) << nFrame;
			}
		}
		EXPECT_EQ(IsPauseMenuOpen(), 0);
		EXPECT_EQ(GetPauseMenuResult(), c.nResult);
		// In the answering frame the scene has not closed the menu yet, but the result can already
		// be read.
		EXPECT_EQ(nClosed, nClosedBefore);
		Frame();  // the game scene closes it
		EXPECT_EQ(nClosed, nClosedBefore + 1);
		EXPECT_EQ(PauseMenuOverlay::nResult, c.nResult);
		EXPECT_EQ(Find("P_GAME")->cSpriteMgr.GetFreeCount(), nFree);
		Frame();
		EXPECT_EQ(Find("P_GAME")->cTaskPool.GetLiveCount(), 1);  // the menu's task has ended
		EXPECT_TRUE(SoundsPlayed().empty());  // the menu plays no sounds
	}
}

TEST_F(PauseMenuTest, CursorTurnsEvery8FramesOverTheWindow)
{
	Press(CTLBIT_LS);
	Press(CTLBIT_DOWN);  // frame 2: the cursor on the second line
	std::vector<int> us;
	for (int i = 0; i < 32; ++i) {
		Frame();
		us.push_back(Cursor().u);
	}
	// The menu's 2nd to 33rd frames: a new picture at every 8th.
	const std::vector<int> want = {0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16,
		24, 24, 24, 24, 24, 24, 24, 24, 0, 0};
	EXPECT_EQ(us, want);

	GosDraw();
	const CSpritePrm cursor = Cursor();
	EXPECT_EQ(cursor.y, 56);
	for (int y = 40; y < 80; ++y)
		for (int x = 40; x < 128; ++x) {
			// Later assignments win: black outside, then the window, then the cursor's 8 by 8
			// picture on the second line, at y 48 + 8 = 56.
			uint32_t want = 0;
			if (x >= 48 && x < 120 && y >= 48 && y < 72) want = SheetPixel(80 + x - 48, 56 + y - 48);
			if (x >= 48 && x < 56 && y >= 56 && y < 64) want = SheetPixel(cursor.u + x - 48, 64 + y - 56);
			ASSERT_EQ(((const uint32_t*)GetScreen()->GetLine((uint32_t)y))[x] & 0xFFFFFF, want) << x << "," << y;
		}
	EXPECT_EQ(Window().x, 48);
	EXPECT_EQ(Window().bank, 0);
}

TEST_F(PauseMenuTest, ClosingTwiceReleasesNothingTwice)
{
	Press(CTLBIT_LS);
	Press(CTLBIT_A);
	Frame();
	const int nFree = Find("P_GAME")->cSpriteMgr.GetFreeCount();
	CContextScope scope(Find("P_GAME"));
	// The scene already closed the menu in the frame after A, so this second call must leave the
	// free count as it was.
	ClosePauseMenu();
	EXPECT_EQ(Find("P_GAME")->cSpriteMgr.GetFreeCount(), nFree);
}

}  // namespace
