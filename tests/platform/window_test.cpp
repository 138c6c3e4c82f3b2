#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "platform/window.h"
#include "system/gamedata/gamedata.h"
#include "tests/fixtures/appwindow.h"

namespace {

// A real window on SDL's dummy video driver.
class WindowTest : public ::testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(window.IsOpen()); }
	static SDL_Window* Window() { return CAppWindow::Handle(); }
	static void TakeEvents()
	{
		PlatformEvent event;
		while (PlatformPollEvent(&event)) {}
	}
	static uint32_t ClientPixel(int x, int y)
	{
		SDL_Surface* pSurface = SDL_GetWindowSurface(Window());
		const uint8_t* p = static_cast<const uint8_t*>(pSurface->pixels) + y * pSurface->pitch + x * 4;
		Uint8 r, g, b;
		SDL_GetRGB(*reinterpret_cast<const uint32_t*>(p), pSurface->format, &r, &g, &b);
		return (uint32_t)r << 16 | (uint32_t)g << 8 | b;
	}
	// What the window system would leave in a client area it lost.
	static void SpoilClientPixel(int x, int y)
	{
		SDL_Surface* pSurface = SDL_GetWindowSurface(Window());
		*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pSurface->pixels) + y * pSurface->pitch + x * 4) =
			SDL_MapRGB(pSurface->format, 0x12, 0x34, 0x56);
	}
	// The window paints again from the frame last presented while it lives,
	// longer than a test's frames: it is given a copy that stays.
	static void Present(const std::vector<uint32_t>& frame, bool bChanged = true)
	{
		static std::vector<uint32_t> shown;
		shown = frame;
		PlatformPresent(shown.data(), 160, 120, 160 * 4, 0, bChanged ? 120 : 0);
	}
	// Every pixel different, the top byte set to show it is ignored.
	static std::vector<uint32_t> Pattern(uint32_t nSeed)
	{
		std::vector<uint32_t> frame(160 * 120);
		for (int y = 0; y < 120; ++y)
			for (int x = 0; x < 160; ++x) frame[y * 160 + x] = 0xAB000000u | (((nSeed + (uint32_t)y) << 8) & 0xFFFF00u) | (uint32_t)x;
		return frame;
	}
	// Each frame pixel over nScale x nScale client pixels from (x0, y0), the rest black.
	static void ExpectClientShows(const std::vector<uint32_t>& frame, int nClientW, int nClientH, int nScale, int x0,
		int y0)
	{
		SDL_Surface* pSurface = SDL_GetWindowSurface(Window());
		ASSERT_NE(pSurface, nullptr);
		ASSERT_EQ(pSurface->w, nClientW);
		ASSERT_EQ(pSurface->h, nClientH);
		int nWrong = 0;
		for (int y = 0; y < nClientH; ++y)
			for (int x = 0; x < nClientW; ++x) {
				const int fx = (x - x0) / nScale, fy = (y - y0) / nScale;
				const bool bFrame = x >= x0 && y >= y0 && fx < 160 && fy < 120;
				if (ClientPixel(x, y) != (bFrame ? frame[fy * 160 + fx] & 0xFFFFFFu : 0u)) ++nWrong;
			}
		EXPECT_EQ(nWrong, 0) << nClientW << "x" << nClientH;
	}
	static void ExpectClientShows(const std::vector<uint32_t>& frame, int nClientW, int nClientH)
	{
		ExpectClientShows(frame, nClientW, nClientH, nClientW / 160, 0, 0);
	}

	CAppWindow window;
};

TEST_F(WindowTest, OpensWithTheGameCaptionAndClientSize)
{
	EXPECT_STREQ(SDL_GetWindowTitle(Window()), "\xE3\x83\xB4\xE3\x82\xA7\xE3\x83\xAB\xE3\x83\x8E\xE3\x82\xA2");  // UTF-8
	EXPECT_EQ(PlatformWindowGetCaption(), APP_NAME);  // and back in Shift-JIS
	int x, y, w, h;
	PlatformWindowGetClientRect(&x, &y, &w, &h);
	EXPECT_EQ(w, 320);
	EXPECT_EQ(h, 240);
	SetAppTitle("@PLAYER POS 10 20 *A");
	EXPECT_STREQ(SDL_GetWindowTitle(Window()), "@PLAYER POS 10 20 *A");
	EXPECT_EQ(PlatformWindowGetCaption(), "@PLAYER POS 10 20 *A");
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

TEST_F(WindowTest, PlacingKeepsTheWholeWindowOnTheDesktop)
{
	int nScreenW, nScreenH;
	PlatformGetScreenSize(&nScreenW, &nScreenH);
	const struct {
		int x, y, w, h;
		int nExpectedX, nExpectedY;
	} cases[] = {
		{100, 100, 320, 240, 100, 100},
		{-60, -20, 480, 360, 0, 0},  // the default options at window size 2
		{nScreenW - 100, nScreenH - 50, 320, 240, nScreenW - 320, nScreenH - 240},
		{-10, nScreenH, 160, 120, 0, nScreenH - 120},
		{50, 50, nScreenW + 80, nScreenH + 60, 0, 0},
	};
	for (const auto& c : cases) {
		PlaceAppWindow(c.x, c.y, c.w, c.h);
		int x, y, w, h;
		PlatformWindowGetClientRect(&x, &y, &w, &h);
		EXPECT_EQ(x, c.nExpectedX) << c.x << "," << c.y << " " << c.w << "x" << c.h;
		EXPECT_EQ(y, c.nExpectedY) << c.x << "," << c.y << " " << c.w << "x" << c.h;
	}
}

// The options keep the client area's centre less half the screen. The move
// that placing the window causes changes nothing, whether its event comes
// or not (SDL leaves out a move to where it already put the window); a move
// by hand after it counts.
TEST_F(WindowTest, AMoveByHandIsKeptForTheOptionsAndThePlacingMoveIsNot)
{
	const struct {
		bool bPlacingEvent;
	} cases[] = {{true}, {false}};
	for (const auto& c : cases) {
		gOPTDATA.WinX = gOPTDATA.WinY = 100;
		PlaceAppWindow(-60, -20, 480, 360);  // kept on the desktop at (0, 0)
		if (c.bPlacingEvent) TrackAppWindowMove(0, 0);
		EXPECT_EQ(gOPTDATA.WinX, 100) << c.bPlacingEvent;
		EXPECT_EQ(gOPTDATA.WinY, 100) << c.bPlacingEvent;
		TrackAppWindowMove(100, 80);
		EXPECT_EQ(gOPTDATA.WinX, 100 + 240 - 80) << c.bPlacingEvent;
		EXPECT_EQ(gOPTDATA.WinY, 80 + 180 - 60) << c.bPlacingEvent;
		TrackAppWindowMove(0, 0);
		EXPECT_EQ(gOPTDATA.WinX, 240 - 80) << c.bPlacingEvent;
	}
}

TEST_F(WindowTest, PresentStretchesEachPixelOverTwoByTwo)
{
	std::vector<uint32_t> frame(160 * 120);
	for (int y = 0; y < 120; ++y)
		for (int x = 0; x < 160; ++x) frame[y * 160 + x] = 0xAB000000u | (uint32_t)(y << 8) | (uint32_t)x;
	Present(frame);
	SDL_Surface* pSurface = SDL_GetWindowSurface(Window());
	ASSERT_NE(pSurface, nullptr);
	ASSERT_EQ(pSurface->w, 320);
	SDL_LockSurface(pSurface);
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

// The window sizes of the options are whole multiples of the frame; a
// larger client area, as the full screen gives, shows the largest whole
// multiple that fits, centred, with black round it.
TEST_F(WindowTest, PresentScalesTheFrameByTheLargestWholeNumberThatFits)
{
	const struct {
		int w, h;
		int nScale, x0, y0;
	} sizes[] = {{160, 120, 1, 0, 0}, {320, 240, 2, 0, 0}, {480, 360, 3, 0, 0}, {640, 480, 4, 0, 0},
		{1024, 768, 6, 32, 24}, {1366, 768, 6, 203, 24}, {640, 360, 3, 80, 0}};
	uint32_t nSeed = 0;
	for (const auto& size : sizes) {
		PlaceAppWindow(0, 0, size.w, size.h);
		TakeEvents();
		const std::vector<uint32_t> frame = Pattern(nSeed += 7);
		Present(frame);
		ExpectClientShows(frame, size.w, size.h, size.nScale, size.x0, size.y0);
		// Later frames leave the black round them as it is.
		const std::vector<uint32_t> next = Pattern(nSeed += 7);
		Present(next);
		ExpectClientShows(next, size.w, size.h, size.nScale, size.x0, size.y0);
	}
}

TEST_F(WindowTest, AnUnchangedFrameIsNotDrawnAgainUntilTheWindowNeedsIt)
{
	std::vector<uint32_t> frame = Pattern(0);
	Present(frame);
	SpoilClientPixel(5, 7);
	Present(frame, false);
	EXPECT_EQ(ClientPixel(5, 7), 0x123456u);

	SDL_Event expose{};
	expose.type = SDL_WINDOWEVENT;
	expose.window.windowID = SDL_GetWindowID(Window());
	expose.window.event = SDL_WINDOWEVENT_EXPOSED;
	SDL_PushEvent(&expose);
	TakeEvents();
	ExpectClientShows(frame, 320, 240);

	SpoilClientPixel(5, 7);
	frame.back() ^= 1;  // the last pixel, far from the spoilt one
	Present(frame);
	ExpectClientShows(frame, 320, 240);

	PlaceAppWindow(0, 0, 640, 480);
	TakeEvents();
	ExpectClientShows(frame, 640, 480);
}

}  // namespace
