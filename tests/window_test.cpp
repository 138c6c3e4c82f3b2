/*
 * Checks the application window through SDL: its title, its client area and the scaling of a
 * presented frame. Each test gets a window of its own from the fixture, and the assertion in SetUp
 * keeps the test body from running when the window did not open.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app.h"
#include "platform/window.h"
#include "tests/appwindow.h"

namespace {

// A real window on SDL's dummy video driver.
class WindowTest : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(window.IsOpen()); }
	static SDL_Window* Window() { return CAppWindow::Handle(); }

	CAppWindow window;
};

TEST_F(WindowTest, OpensWithTheGameCaptionAndClientSize)
{
	EXPECT_STREQ(SDL_GetWindowTitle(Window()), "\xE3\x83\xB4\xE3\x82\xA7\xE3\x83\xAB\xE3\x83\x8E\xE3\x82\xA2");  // UTF-8
	int x, y, w, h;
	PlatformWindowGetClientRect(&x, &y, &w, &h);
	EXPECT_EQ(w, 320);
	EXPECT_EQ(h, 240);
	SetAppTitle("@PLAYER POS 10 20 *A");
	EXPECT_STREQ(SDL_GetWindowTitle(Window()), "@PLAYER POS 10 20 *A");
}

TEST_F(WindowTest, WindowSizesOfTheOptionsGiveTheirClientAreas)
{
	for (int n = 0; n <= 3; ++n) {
		PlaceAppWindow(100, 100, 160 * (n + 1), 120 * (n + 1));
		int w, h;
		PlatformWindowGetClientRect(nullptr, nullptr, &w, &h);
		EXPECT_EQ(w, 160 * (n + 1)) << n;
		EXPECT_EQ(h, 120 * (n + 1)) << n;
	}
}

TEST_F(WindowTest, PresentStretchesEachPixelOverTwoByTwo)
{
	// The row goes into green and the column into blue, so a wrong window pixel tells which frame
	// pixel it came from. The 0xAB in the top byte must not turn up in red.
	std::vector<uint32_t> frame(160 * 120);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) frame[y * 160 + x] = 0xAB000000u | (uint32_t)(y << 8) | (uint32_t)x;
	PlatformPresent(frame.data(), 160, 120, 160 * 4);
	SDL_Surface* pSurface = SDL_GetWindowSurface(Window());
	ASSERT_NE(pSurface, nullptr);
	ASSERT_EQ(pSurface->w, 320);
	SDL_LockSurface(pSurface);
	// Both pixels of a pair and the far edges: window pixel 319,239 has to show frame pixel
	// 159,119.
	for (int y : {0, 1, 2, 239})
		for (int x : {0, 1, 2, 3, 319}) {
			const uint8_t* p = static_cast<const uint8_t*>(pSurface->pixels) + y * pSurface->pitch + x * 4;
			const uint32_t v = *reinterpret_cast<const uint32_t*>(p);
			Uint8 r, g, b;
			SDL_GetRGB(v, pSurface->format, &r, &g, &b);
			EXPECT_EQ(g, y / 2) << x << "," << y;
			EXPECT_EQ(b, x / 2) << x << "," << y;
			EXPECT_EQ(r, 0) << x << "," << y;
		}
	SDL_UnlockSurface(pSurface);
}

}  // namespace
