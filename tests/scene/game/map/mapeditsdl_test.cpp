#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "scene/game/map/hanteidata.h"
#include "scene/game/map/mapedit.h"
#include "scene/game/map/mapload.h"
#include "scene/game/map/maplayer.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/appwindow.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/mapprocess.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// The editor in the game's window on SDL's dummy driver, driven by the mouse
// events SDL queues, as the window system's would be; the keyboard by the
// key state that SDL's key events keep. The 320 x 240 client shows the
// screen at twice its size.
class MapEditSdlTest : public MapProcessTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(window.IsOpen());
		gAPPWORK.bEdit = 1;
		ResetMapEditState();
		MapProcessTest::SetUp();  // the kernel's mouse reads the window
		Frame();
	}
	void TearDown() override
	{
		gAPPWORK.bEdit = 0;
		ResetMapEditState();
		MapProcessTest::TearDown();
	}
	static Uint32 WindowId() { return SDL_GetWindowID(CAppWindow::Handle()); }
	// The pointer onto a screen pixel, then a frame.
	static void Move(int x, int y)
	{
		SDL_Event event = {};
		event.motion = {SDL_MOUSEMOTION, 0, WindowId(), 0, 0, 2 * x + 1, 2 * y + 1, 0, 0};
		SDL_PushEvent(&event);
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
		Frame();
	}
	static void Button(int x, int y, Uint8 nButton, bool bDown)
	{
		SDL_Event event = {};
		event.button = {bDown ? (Uint32)SDL_MOUSEBUTTONDOWN : (Uint32)SDL_MOUSEBUTTONUP, 0, WindowId(), 0, nButton,
			(Uint8)(bDown ? SDL_PRESSED : SDL_RELEASED), 1, 0, 2 * x + 1, 2 * y + 1};
		SDL_PushEvent(&event);
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
		Frame();
	}
	static void Click(int x, int y, Uint8 nButton)
	{
		Button(x, y, nButton, true);
		Frame();
		Button(x, y, nButton, false);
	}
	static void Key(SDL_Scancode nKey, bool bDown)
	{
		const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[nKey] = bDown ? 1 : 0;
		Frame();
	}

	CAppWindow window;
	CDebugCapture debug;
};

TEST_F(MapEditSdlTest, PaintsWithTheMouseReportsTheCellAndSavesTheMap)
{
	CScratchDir dir("mapeditsdl");
	dir.Write("b.map", std::string(MAP_LAYER_SZ, '\x01'));
	dir.Write("t.map", std::string(MAP_LAYER_SZ, '\0'));
	dir.Write("chips.atr", std::string(HANTEI_FILE_SZ, '\0'));
	ASSERT_EQ(Map_load("b.map", "t.map", "chips.bmp", "chips.atr"), 1);
	MapB.SetChip(7, 2, 3);
	Move(40, 52);
	Click(40, 52, SDL_BUTTON_RIGHT);  // picks chip 7
	EXPECT_NE(debug.Text().find("spos(40 52) mpos(2 3) wpos(40 52) mchr(7) \n"), std::string::npos) << debug.Text();
	Move(90, 60);
	Click(90, 60, SDL_BUTTON_LEFT);
	EXPECT_EQ(MapB.GetChip(5, 3), 7);
	Key(SDL_SCANCODE_F2, true);  // headless, the question is answered yes
	Key(SDL_SCANCODE_F2, false);
	EXPECT_NE(debug.Text().find("[確認] マップデータを保存します -> yes\n"), std::string::npos);
	std::string expected(MAP_LAYER_SZ, '\x01');
	expected[2 * 100 + 3] = expected[5 * 100 + 3] = 7;
	EXPECT_EQ(ReadFileBytes("b.map"), expected);
}

}  // namespace
