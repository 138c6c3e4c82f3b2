#pragma once

#include <initializer_list>
#include <string>

#include "scene/game/map/mapedit.h"
#include "system/control/mouse.h"
#include "tests/debugcapture.h"
#include "tests/fakeinput.h"
#include "tests/mapprocess.h"

// The line that begins the editor's key list.
constexpr char RULE[] = "-----------------------------------------------\n";

// Key codes of shift and control.
constexpr int SHIFT = 0x10;
constexpr int CTRL = 0x11;

// The map editor with "EDIT" on: P_MAP and P_MAPEDIT under GLOBAL, with
// stand-ins for the hero's and the enemies' processes, which the palette
// pauses. Each Step is one frame with the pointer on a screen pixel and the
// keys given held (VKEY_LBUTTON and VKEY_RBUTTON are the mouse buttons); the
// view starts at scroll (0, 0), so a screen pixel's cell is its sixteenth.
class MapEditTest : public MapProcessTest {
protected:
	void SetUp() override
	{
		gAPPWORK.bEdit = 1;
		ResetMapEditState();
		fake.cursor = {0, 0, 160, 120};
		MapProcessTest::SetUp();
		Start("P_PLAYER", [](TCB*) {});
		Start("P_MONS", [](TCB*) {});
		Frame();
		debug.Clear();
	}
	void TearDown() override
	{
		gAPPWORK.bEdit = 0;
		gAPPWORK.bFreeMove = 0;
		ResetMapEditState();
		MapProcessTest::TearDown();
	}

	void Step(int32_t x, int32_t y, std::initializer_list<int> keys = {})
	{
		fake.cursor.nX = x;
		fake.cursor.nY = y;
		fake.ReleaseAll();
		for (int nKey : keys) fake.Press(nKey);
		Frame();
	}
	// Pressed in one frame, released in the next, at the same point.
	void Click(int32_t x, int32_t y, int nButton, std::initializer_list<int> keys = {})
	{
		fake.cursor.nX = x;
		fake.cursor.nY = y;
		fake.ReleaseAll();
		for (int nKey : keys) fake.Press(nKey);
		fake.Press(nButton);
		Frame();
		Frame();  // held: the step acts on the change
		fake.Release(nButton);
		Frame();
	}
	// The debug output since the last call.
	std::string Output()
	{
		std::string text = debug.Text();
		debug.Clear();
		return text;
	}

	CFakeInput fake;
	CDebugCapture debug;
};
