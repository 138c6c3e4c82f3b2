#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"
#include "platform/x11frame.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/xclose.h"
#include "tests/fixtures/xpixels.h"
#include "tests/fixtures/xvfb.h"

namespace {

constexpr int FRAME_W = 160;
constexpr int FRAME_H = 120;

// An environment variable set while it lives, then as it was.
class CSetEnv {
public:
	CSetEnv(const char* pName, const std::string& value) : name_(pName)
	{
		if (const char* pOld = getenv(pName)) old_ = pOld;
		setenv(pName, value.c_str(), 1);
	}
	~CSetEnv()
	{
		if (old_)
			setenv(name_.c_str(), old_->c_str(), 1);
		else
			unsetenv(name_.c_str());
	}
	CSetEnv(const CSetEnv&) = delete;
	CSetEnv& operator=(const CSetEnv&) = delete;

private:
	std::string name_;
	std::optional<std::string> old_;
};

// The client area as the frame at the largest whole scale, centred, black round it.
std::vector<uint32_t> Expected(const std::vector<uint32_t>& frame, int nW, int nH)
{
	const int s = std::min(nW / FRAME_W, nH / FRAME_H);
	const int x0 = (nW - FRAME_W * s) / 2, y0 = (nH - FRAME_H * s) / 2;
	std::vector<uint32_t> out((size_t)nW * nH, 0);
	for (int y = 0; y < FRAME_H * s; ++y)
		for (int x = 0; x < FRAME_W * s; ++x)
			out[(size_t)(y0 + y) * nW + x0 + x] = frame[(size_t)(y / s) * FRAME_W + x / s] & 0xFFFFFFu;
	return out;
}

// Events pumped until the client area has the size, for up to two seconds.
bool ReachesSize(int nW, int nH)
{
	for (int i = 0; i < 200; ++i) {
		PlatformEvent event;
		while (PlatformPollEvent(&event)) {
		}
		int w = 0, h = 0;
		PlatformWindowGetClientRect(nullptr, nullptr, &w, &h);
		if (w == nW && h == nH) return true;
		usleep(10000);
	}
	return false;
}

// The window's pixels once they are the expected ones, or the last read after two seconds.
std::vector<uint32_t> Shown(const CXvfb& x, unsigned long nWindow, const std::vector<uint32_t>& expected, int nW,
	int nH)
{
	std::vector<uint32_t> shown;
	for (int i = 0; i < 200 && shown != expected; ++i) {
		if (i) usleep(10000);
		shown = ReadXWindowPixels(x.Display(), nWindow, nW, nH);
	}
	return shown;
}

// The game's window, 320x240 and shown, on an Xvfb of its own.
class X11Frame : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (!x.IsUp()) {
			if (getenv("VERNOA_REQUIRE_XVFB")) FAIL() << "Xvfb cannot run";
			GTEST_SKIP() << "Xvfb cannot run";
		}
		display.emplace("DISPLAY", x.Display());
		driver.emplace("SDL_VIDEODRIVER", "x11");
		ASSERT_TRUE(PlatformVideoInit());
		ASSERT_TRUE(PlatformWindowCreate("x11frame", 320, 240));
		PlatformWindowShow();
		nWindow = XWindowOf(PlatformWindowHandle());
		ASSERT_NE(nWindow, 0u);
	}
	void TearDown() override { PlatformVideoTerm(); }

	CScratchDir dir;
	CXvfb x;
	std::optional<CSetEnv> display;
	std::optional<CSetEnv> driver;
	unsigned long nWindow = 0;
};

TEST_F(X11Frame, EveryFrameIsShownAtEachSizeWithBlackBorders)
{
	EXPECT_TRUE(X11FrameIsOpen());
	// The frames live while the window may repaint from them.
	std::vector<std::vector<uint32_t>> frames;
	const struct {
		int w, h;
	} sizes[] = {{320, 240}, {480, 360}, {400, 300}, {320, 240}};
	for (const auto& size : sizes) {
		PlatformWindowPlace(0, 0, size.w, size.h);
		ASSERT_TRUE(ReachesSize(size.w, size.h)) << size.w << "x" << size.h;
		// Three frames go through both buffers and back to the first.
		for (int k = 0; k < 3; ++k) {
			std::vector<uint32_t> frame(FRAME_W * FRAME_H);
			for (size_t i = 0; i < frame.size(); ++i) frame[i] = ((uint32_t)(i + frames.size()) * 2654435761u) | 0xFF000000u;
			frames.push_back(frame);
			PlatformPresent(frames.back().data(), FRAME_W, FRAME_H, FRAME_W * 4, 0, FRAME_H);
			const std::vector<uint32_t> expected = Expected(frame, size.w, size.h);
			EXPECT_TRUE(Shown(x, nWindow, expected, size.w, size.h) == expected)
				<< size.w << "x" << size.h << ", frame " << k;
		}
	}
	EXPECT_TRUE(X11FrameIsOpen());
	PlatformVideoTerm();
	EXPECT_FALSE(X11FrameIsOpen());
}

// Frames of which only some rows changed, shown from the two buffers in
// turn: the window has each frame whole, also where a buffer missed the rows
// that changed while the other was shown, and at a size with borders.
TEST_F(X11Frame, AFrameOfChangedRowsIsShownWhole)
{
	const struct {
		int w, h;
	} sizes[] = {{320, 240}, {400, 300}};
	const struct {
		int nTop, nBottom;
	} bands[] = {{10, 20}, {50, 60}, {15, 55}, {0, 0}, {119, 120}, {0, 1}, {30, 31}, {0, 120}, {60, 61}};
	// The frame lives while the window may repaint from it.
	std::vector<uint32_t> frame(FRAME_W * FRAME_H);
	for (const auto& size : sizes) {
		PlatformWindowPlace(0, 0, size.w, size.h);
		ASSERT_TRUE(ReachesSize(size.w, size.h)) << size.w << "x" << size.h;
		for (size_t i = 0; i < frame.size(); ++i) frame[i] = (uint32_t)i * 2654435761u;
		PlatformPresent(frame.data(), FRAME_W, FRAME_H, FRAME_W * 4, 0, FRAME_H);
		for (size_t k = 0; k < std::size(bands); ++k) {
			for (int y = bands[k].nTop; y < bands[k].nBottom; ++y)
				for (int x = 0; x < FRAME_W; ++x) frame[(size_t)y * FRAME_W + x] += 0x010203u * (uint32_t)(k + 1);
			PlatformPresent(frame.data(), FRAME_W, FRAME_H, FRAME_W * 4, bands[k].nTop, bands[k].nBottom);
			const std::vector<uint32_t> expected = Expected(frame, size.w, size.h);
			EXPECT_TRUE(Shown(x, nWindow, expected, size.w, size.h) == expected)
				<< size.w << "x" << size.h << ", rows " << bands[k].nTop << " to " << bands[k].nBottom;
		}
	}
}

// Frames shown, and a close from the window manager now and then: the close
// is taken at the first round of polls after it came, whether it waits in the
// connection or a frame's flush read it in with the frame's completion. The
// rounds outnumber those the event pump may skip.
TEST_F(X11Frame, AnEventIsTakenAtTheFirstPollsAfterItCame)
{
	ASSERT_TRUE(ReachesSize(320, 240));
	ASSERT_TRUE(X11FrameIsOpen());
	const std::vector<uint32_t> frame(FRAME_W * FRAME_H, 0xFF336699u);
	for (int k = 0; k < 20; ++k) {
		const bool bFlushReadsIt = k % 2;
		if (!bFlushReadsIt) PlatformPresent(frame.data(), FRAME_W, FRAME_H, FRAME_W * 4, 0, FRAME_H);
		ASSERT_TRUE(CloseXWindow(x.Display(), nWindow));
		ASSERT_TRUE(XConnectionReadable(PlatformWindowHandle(), 2000)) << k;
		if (bFlushReadsIt) PlatformPresent(frame.data(), FRAME_W, FRAME_H, FRAME_W * 4, 0, FRAME_H);
		bool bClose = false;
		PlatformEvent event;
		while (PlatformPollEvent(&event)) bClose = bClose || event.type == PLATFORM_EVENT_CLOSE;
		EXPECT_TRUE(bClose) << k;
		// Quiet rounds between, with a frame each.
		for (int i = 0; i < k % 5; ++i) {
			PlatformPresent(frame.data(), FRAME_W, FRAME_H, FRAME_W * 4, 0, FRAME_H);
			while (PlatformPollEvent(&event)) EXPECT_NE(event.type, PLATFORM_EVENT_CLOSE) << k;
		}
	}
}

}  // namespace
