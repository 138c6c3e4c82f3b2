/*
 * Checks how a cursor position in window pixels and two mouse buttons become the logical point and
 * button states of CMouse. In the fixture Client sets the window's size, and Frame sets the point
 * and buttons, runs one update and returns the state. An update is judged against the one before
 * it, so the rows of a frame table depend on their order. The last tests go without the fake,
 * through the platform's reader and SDL's dummy video driver.
 */
#include <gtest/gtest.h>

#include "tests/fixtures/fakeinput.h"
#include "tests/fixtures/sdldummy.h"
#include "system/control/mouse.h"

namespace {
// A mouse of its own on a 160x120 screen over an injected cursor.
class MouseTest : public ::testing::Test {
protected:
	MouseTest() { cMouse.Init(nullptr, 160.0f, 120.0f); }
	// Read the returned state before the next call, which updates the mouse again. The client size
	// stays as Client last set it.
	const CMouseState& Frame(int32_t nX, int32_t nY, bool bLeft = false, bool bRight = false)
	{
		fake.cursor.nX = nX;
		fake.cursor.nY = nY;
		fake.ReleaseAll();
		if (bLeft) fake.Press(VKEY_LBUTTON);
		if (bRight) fake.Press(VKEY_RBUTTON);
		cMouse.Update();
		return *cMouse.GetState();
	}
	void Client(int32_t nW, int32_t nH)
	{
		fake.cursor.nClientW = nW;
		fake.cursor.nClientH = nH;
	}
	CFakeInput fake;
	CMouse cMouse;
};
}  // namespace

TEST_F(MouseTest, ClientPointsScaleToTheScreen)
{
	const struct {
		int32_t nW, nH, nX, nY, nLogicalX, nLogicalY;
	} cases[] = {
		{320, 240, 319, 239, 159, 119},
		{320, 240, 0, 0, 0, 0},
		{320, 240, 3, 5, 1, 2},
		{320, 240, -1, -1, 0, 0},
		{320, 240, -3, -5, -1, -2},
		{320, 240, 400, 300, 200, 150},
		{160, 120, 37, 99, 37, 99},
		{480, 360, 479, 359, 159, 119},
		{480, 360, 3, 3, 1, 1},
		{640, 480, 639, 1, 159, 0},
	};
	for (const auto& c : cases) {
		Client(c.nW, c.nH);
		const CMouseState& state = Frame(c.nX, c.nY);
		EXPECT_EQ(c.nLogicalX, state.nX) << c.nW << ": " << c.nX << "," << c.nY;
		EXPECT_EQ(c.nLogicalY, state.nY) << c.nW << ": " << c.nX << "," << c.nY;
	}
}

// A button reads 0 while up, 1 in the frame it goes down and 2 while it stays down; left and right
// are counted apart.
TEST_F(MouseTest, ButtonStatesAcrossFrames)
{
	Client(320, 240);
	const struct {
		bool bLeft, bRight;
		uint32_t nLeft, nRight;
	} frames[] = {
		{false, false, 0, 0},
		{true, false, 1, 0},
		{true, true, 2, 1},
		{true, true, 2, 2},
		{false, true, 0, 2},
		{true, false, 1, 0},  // a one-frame press
		{false, false, 0, 0},
		{false, true, 0, 1},
	};
	int nFrame = 0;
	for (const auto& f : frames) {
		const CMouseState& state = Frame(10, 10, f.bLeft, f.bRight);
		EXPECT_EQ(f.nLeft, state.nLeft) << "frame " << nFrame;
		EXPECT_EQ(f.nRight, state.nRight) << "frame " << nFrame;
		++nFrame;
	}
}

TEST_F(MouseTest, ChangedWhenPointOrButtonsDiffer)
{
	Client(320, 240);
	// The comparison uses logical points, so moving from (2, 0) to (3, 1) changes nothing: both
	// scale to (1, 0). A button going from 1 to 2 does count, although nothing moved.
	const struct {
		int32_t nX, nY;
		bool bLeft;
		uint8_t bChanged;
	} frames[] = {
		{0, 0, false, 0},
		{1, 1, false, 0},  // under one logical pixel
		{2, 0, false, 1},
		{2, 0, true, 1},
		{2, 0, true, 1},  // pressed becomes held
		{2, 0, true, 0},
		{3, 1, true, 0},
		{3, 1, false, 1},
		{3, 1, false, 0},
	};
	int nFrame = 0;
	for (const auto& f : frames) {
		EXPECT_EQ(f.bChanged, Frame(f.nX, f.nY, f.bLeft).bChanged) << "frame " << nFrame;
		++nFrame;
	}
}

TEST_F(MouseTest, NoClientAreaKeepsThePoint)
{
	Client(320, 240);
	Frame(100, 60);
	// With a side of 0 there is nothing to scale by, so the point stays at (50, 30), from 100 / 2
	// and 60 / 2, while the buttons are still read. One side of 0 is enough to keep both
	// coordinates.
	Client(0, 0);  // minimised
	const CMouseState& state = Frame(5000, -5000, true);
	EXPECT_EQ(50, state.nX);
	EXPECT_EQ(30, state.nY);
	EXPECT_EQ(1u, state.nLeft);
	Client(320, 0);
	EXPECT_EQ(50, Frame(10, 10).nX);
	Client(320, 240);
	EXPECT_EQ(5, Frame(10, 10).nX);
}

TEST_F(MouseTest, MoveSinceTheLastRead)
{
	Client(320, 240);
	Frame(20, 20);
	fake.cursor.nX = 40;
	fake.cursor.nY = 10;
	fake.Press(VKEY_RBUTTON);
	int32_t nDx = 0;
	int32_t nDy = 0;
	uint32_t nLeft = 9;
	uint32_t nRight = 9;
	// Reads the cursor itself, without an Update in between, and gives the move in logical pixels:
	// x from 20 / 2 to 40 / 2 is 10, y from 20 / 2 to 10 / 2 is -5.
	cMouse.GetMove(nDx, nDy, nLeft, nRight);
	EXPECT_EQ(10, nDx);
	EXPECT_EQ(-5, nDy);
	EXPECT_EQ(0u, nLeft);
	EXPECT_EQ(1u, nRight);
}

TEST(MouseWithoutWindowTest, SystemReaderReportsNothing)
{
	CMouse mouse;
	mouse.Init(nullptr, 160.0f, 120.0f);
	mouse.Update();
	const CMouseState* pState = mouse.GetState();
	EXPECT_EQ(0, pState->nX);
	EXPECT_EQ(0, pState->nY);
	EXPECT_EQ(0u, pState->nLeft);
	EXPECT_EQ(0u, pState->nRight);
	mouse.SetCursor(10, 10);
	mouse.RestoreCursor();
}

TEST(MouseOnDummyVideoTest, SystemCursorInTheWindow)
{
	CSdlDummy sdl;
	ASSERT_TRUE(sdl.bOk) << SDL_GetError();
	ASSERT_NE(nullptr, sdl.pWindow) << SDL_GetError();
	// Has to come before Init, which is given the window that this call registers. It is set back
	// to null at the end, since the window does not outlive sdl.
	PlatformSetInputWindow(sdl.pWindow);
	CMouse mouse;
	mouse.Init(PlatformGetInputWindow(), 160.0f, 120.0f);
	mouse.SetCursor(100, 50);
	SDL_PumpEvents();
	mouse.Update();
	EXPECT_EQ(50, mouse.GetState()->nX);
	EXPECT_EQ(25, mouse.GetState()->nY);
	EXPECT_EQ(0u, mouse.GetState()->nLeft);
	PlatformSetInputWindow(nullptr);
}

// The pointer and the buttons follow the window's mouse events as they are
// queued, SDL's own and pushed ones alike; events of other windows do not count.
TEST(MouseOnDummyVideoTest, TheWindowsMouseEventsMoveAndPress)
{
	CSdlDummy sdl;
	ASSERT_TRUE(sdl.bOk) << SDL_GetError();
	PlatformSetInputWindow(sdl.pWindow);
	CMouse mouse;
	mouse.Init(PlatformGetInputWindow(), 160.0f, 120.0f);
	const Uint32 nId = SDL_GetWindowID(sdl.pWindow);
	// The queue is emptied right after the push, so the mouse cannot depend on anyone polling the
	// event later.
	auto push = [](SDL_Event event) {
		SDL_PushEvent(&event);
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
	};
	SDL_Event motion = {};
	motion.motion = {SDL_MOUSEMOTION, 0, nId, 0, 0, 61, 41, 0, 0};
	push(motion);
	SDL_Event press = {};
	// The press carries its own point, and that one counts: 101 and 81 scale to 50 and 40, not the
	// 30 and 20 of the motion before it.
	press.button = {SDL_MOUSEBUTTONDOWN, 0, nId, 0, SDL_BUTTON_RIGHT, SDL_PRESSED, 1, 0, 101, 81};
	push(press);
	mouse.Update();
	EXPECT_EQ(50, mouse.GetState()->nX);
	EXPECT_EQ(40, mouse.GetState()->nY);
	EXPECT_EQ(0u, mouse.GetState()->nLeft);
	EXPECT_EQ(1u, mouse.GetState()->nRight);
	SDL_Event other = press;
	other.button.windowID = nId + 1;
	other.button.button = SDL_BUTTON_LEFT;
	push(other);
	SDL_Event release = press;
	release.button.type = SDL_MOUSEBUTTONUP;
	release.button.state = SDL_RELEASED;
	push(release);
	mouse.Update();
	EXPECT_EQ(0u, mouse.GetState()->nLeft);
	EXPECT_EQ(0u, mouse.GetState()->nRight);
	// Once it has left the window the desktop's pointer counts, which SDL
	// keeps at the corner here: nothing has moved SDL's own.
	SDL_Event leave = {};
	leave.window = {SDL_WINDOWEVENT, 0, nId, SDL_WINDOWEVENT_LEAVE, 0, 0, 0, 0, 0};
	push(leave);
	mouse.Update();
	EXPECT_EQ(0, mouse.GetState()->nX);
	EXPECT_EQ(0, mouse.GetState()->nY);
	PlatformSetInputWindow(nullptr);
}
