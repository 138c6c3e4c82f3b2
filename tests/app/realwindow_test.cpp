#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "system/gamedata/gamedata.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "tests/fixtures/program.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/xclose.h"
#include "tests/fixtures/xvfb.h"

namespace {

constexpr double WINDOW_WAIT_SECONDS = 20;  // a sanitised game starts slowly
constexpr double EXIT_WAIT_SECONDS = 20;

// What xdotool writes, run on the display.
std::string Xdo(const CXvfb& x, const std::string& args)
{
	std::string out;
	if (FILE* pPipe = popen(("DISPLAY=" + x.Display() + " xdotool " + args + " 2>/dev/null").c_str(), "r")) {
		char buff[256];
		while (std::fgets(buff, sizeof(buff), pPipe)) out += buff;
		pclose(pPipe);
	}
	return out;
}

// Why an X server with xdotool cannot be had here, or empty. CI sets
// VERNOA_REQUIRE_XVFB, which turns the skip into a failure.
std::string WhyNoXvfb(const CXvfb& x)
{
	if (std::system("command -v xdotool >/dev/null") != 0) return "xdotool is not installed (tools/deps.sh)";
	if (!x.IsUp()) return "Xvfb cannot run: " + ReadFileBytes("xvfb.log");
	return "";
}

#define NEED_XVFB(x)                                                                                    \
	if (const std::string why = WhyNoXvfb(x); !why.empty()) {                                         \
		if (std::getenv("VERNOA_REQUIRE_XVFB")) FAIL() << why;                                          \
		GTEST_SKIP() << why;                                                                          \
	}

// The game's environment on the display. A sanitised build checks its leaks
// at exit, but not those of the libraries under SDL's X11 driver.
std::vector<std::string> OnDisplay(const CXvfb& x, const char* pAudio)
{
	return {"DISPLAY=" + x.Display(), "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", std::string("SDL_AUDIODRIVER=") + pAudio,
		std::string("LSAN_OPTIONS=suppressions=") + SOURCE_DIR_PATH + "/tests/fixtures/lsan-x11.supp"};
}

// The built game's copy, so that it may write its options and saves.
void CopyGame()
{
	std::filesystem::copy(GAME_DIR_PATH, "game", std::filesystem::copy_options::recursive);
}

// The first window of the process that carries the name, or 0 once the seconds are up.
unsigned long FindWindow(const CXvfb& x, const std::string& search, double fSeconds)
{
	for (double fWaited = 0; fWaited < fSeconds; fWaited += 0.1) {
		const std::string found = Xdo(x, "search " + search);
		if (!found.empty()) return std::stoul(found);
		usleep(100000);
	}
	return 0;
}

// The top-level window of that name, or 0 once the seconds are up.
// (xdotool's own search by name misses the names SDL gives message boxes.)
unsigned long FindWindowNamed(const CXvfb& x, const std::string& name, double fSeconds)
{
	for (double fWaited = 0; fWaited < fSeconds; fWaited += 0.1) {
		std::istringstream windows(Xdo(x, "search --maxdepth 1 ''"));
		for (std::string window; std::getline(windows, window);)
			if (Xdo(x, "getwindowname " + window) == name + "\n") return std::stoul(window);
		usleep(100000);
	}
	return 0;
}

// The root window, where the focus goes when it leaves every window.
std::string RootWindow(const CXvfb& x)
{
	const std::string found = Xdo(x, "search --maxdepth 0 --name ''");
	return found.substr(0, found.find('\n'));
}

// Held long enough for the game's frames to see it, as a person presses a key.
void Press(const CXvfb& x, const char* pKey)
{
	Xdo(x, std::string("keydown ") + pKey + " sleep 0.2 keyup " + pKey + " sleep 0.3");
}

// True once the window's client area is that size, within the seconds.
bool HasSize(const CXvfb& x, const std::string& window, int w, int h, double fSeconds)
{
	const std::string size = "WIDTH=" + std::to_string(w) + "\nHEIGHT=" + std::to_string(h) + "\n";
	for (double fWaited = 0; fWaited < fSeconds; fWaited += 0.1) {
		if (Xdo(x, "getwindowgeometry --shell " + window).find(size) != std::string::npos) return true;
		usleep(100000);
	}
	return false;
}

// The game in its window on an X server: the frame timer, the message loop,
// focus and moves run as they do for a player.
TEST(RealWindow, PlaysLosesAndRegainsFocusMovesAndClosesCleanly)
{
	CScratchDir dir("realwindow");
	CXvfb x;
	NEED_XVFB(x);
	CopyGame();
	// Without its music: the first piece loads the soundfont on the game's
	// thread, and keys pressed and let go while that frame lasts are lost.
	std::filesystem::remove_all("game/data/bgm");
	CProgram game({VERNOA_GAME_PATH}, OnDisplay(x, "dummy"), "game", "out.txt", "err.txt");
	// Shown once the game has started.
	const unsigned long nWindow =
		FindWindow(x, "--onlyvisible --pid " + std::to_string(game.Pid()), WINDOW_WAIT_SECONDS);
	ASSERT_NE(nWindow, 0u) << "exit " << game.WaitFor(0) << ", windows " << Xdo(x, "search --maxdepth 1 ''") << ", "
						   << ReadFileBytes("err.txt") << ReadFileBytes("xvfb.log");
	const std::string window = std::to_string(nWindow);
	Xdo(x, "windowfocus --sync " + window + " sleep 2");
	// START opens the options; on the third row the window grows a size.
	for (const char* pKey : {"Return", "Down", "Down", "Right"}) Press(x, pKey);
	ASSERT_TRUE(HasSize(x, window, 480, 360, 5));
	// Away to the desktop and back; the game then goes on: the music a step
	// down on the first row, and START closes the options.
	Xdo(x, "windowfocus " + RootWindow(x) + " sleep 0.5");
	Xdo(x, "windowfocus --sync " + window + " sleep 0.3");
	for (const char* pKey : {"Up", "Up", "Left", "Return"}) Press(x, pKey);
	Xdo(x, "windowmove --sync " + window + " 100 80 sleep 0.5");
	ASSERT_TRUE(CloseXWindow(x.Display(), nWindow));
	EXPECT_EQ(game.WaitFor(EXIT_WAIT_SECONDS), 0) << ReadFileBytes("err.txt");
	OPTDATA opt;
	ASSERT_TRUE(CGameDataFile<OPTDATA>::Load("game/data/opt.dat", &opt, OPTDATA_VERSION));
	EXPECT_EQ(opt.BgmVolume, 4);
	EXPECT_EQ(opt.WinSize, 2);
	// The client area's centre less half the screen: (100 + 240 - 80, 80 + 180 - 60).
	EXPECT_EQ(opt.WinX, 260);
	EXPECT_EQ(opt.WinY, 200);
}

// The libraries a process has mapped whose paths hold any of the words.
std::vector<std::string> MappedLibraries(pid_t nPid, const std::vector<std::string>& words)
{
	std::vector<std::string> found;
	std::istringstream maps(ReadFileBytes("/proc/" + std::to_string(nPid) + "/maps"));
	for (std::string line; std::getline(maps, line);) {
		const std::string path = line.substr(std::min(line.find('/'), line.size()));
		for (const std::string& word : words)
			if (path.find(word) != std::string::npos &&
				std::find(found.begin(), found.end(), path) == found.end())
				found.push_back(path);
	}
	return found;
}

// Xvfb has no graphics processor: the check for one leaves nothing of
// OpenGL in the game (its software rasterizer alone would hold some fifty
// megabytes and eight threads), and no process of its own behind.
TEST(RealWindow, TheGpuCheckLeavesNoOpenGlInTheGame)
{
	CScratchDir dir("realwindow");
	CXvfb x;
	NEED_XVFB(x);
	CopyGame();
	CProgram game({VERNOA_GAME_PATH}, OnDisplay(x, "dummy"), "game", "out.txt", "err.txt");
	const unsigned long nWindow =
		FindWindow(x, "--onlyvisible --pid " + std::to_string(game.Pid()), WINDOW_WAIT_SECONDS);
	ASSERT_NE(nWindow, 0u) << ReadFileBytes("err.txt");
	const std::vector<std::string> gl = MappedLibraries(game.Pid(), {"libGL", "libEGL", "/dri/", "libLLVM"});
	EXPECT_TRUE(gl.empty()) << gl.front();
	EXPECT_EQ(ReadFileBytes("/proc/" + std::to_string(game.Pid()) + "/task/" + std::to_string(game.Pid()) +
				  "/children"),
		"");
	ASSERT_TRUE(CloseXWindow(x.Display(), nWindow));
	EXPECT_EQ(game.WaitFor(EXIT_WAIT_SECONDS), 0) << ReadFileBytes("err.txt");
}

// With a display but no sound device the sound's error box is shown and
// waits for its OK; then the game goes on.
TEST(RealWindow, WithoutASoundDeviceTheSoundErrorBoxWaits)
{
	CScratchDir dir("realwindow");
	CXvfb x;
	NEED_XVFB(x);
	CopyGame();
	CProgram game({VERNOA_GAME_PATH}, OnDisplay(x, "none"), "game", "out.txt", "err.txt");
	const unsigned long nBox = FindWindowNamed(x, "DSOUND-ERROR", WINDOW_WAIT_SECONDS);
	ASSERT_NE(nBox, 0u) << ReadFileBytes("err.txt");
	EXPECT_EQ(game.WaitFor(1), -1);
	Xdo(x, "windowfocus --sync " + std::to_string(nBox) + " key Return");
	const unsigned long nWindow =
		FindWindow(x, "--onlyvisible --pid " + std::to_string(game.Pid()), WINDOW_WAIT_SECONDS);
	ASSERT_NE(nWindow, 0u);
	ASSERT_TRUE(CloseXWindow(x.Display(), nWindow));
	EXPECT_EQ(game.WaitFor(EXIT_WAIT_SECONDS), 0) << ReadFileBytes("err.txt");
}

// Where there is no display, SDL would fall back to a driver that shows
// nothing; the game says so and ends, unless SDL_VIDEODRIVER asked for it.
TEST(NoDisplay, TheGameSaysSoAndEnds)
{
	CScratchDir dir("nodisplay");
	CopyGame();
	const std::vector<std::string> NO_DISPLAY = {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"};
	const struct {
		const char* pWhat;
		std::vector<std::string> env;
		int nExit;  // -1: still running
		const char* pSays;
	} cases[] = {
		{"no display", {"SDL_AUDIODRIVER=dummy"}, 1, "no display"},
		{"no display and no sound device", {"SDL_AUDIODRIVER=none"}, 1, "no display"},
		{"the dummy driver asked for", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, -1, ""},
		{"a driver that cannot start", {"SDL_VIDEODRIVER=none"}, 1, "SDL video"},
	};
	for (const auto& c : cases) {
		std::vector<std::string> env = NO_DISPLAY;
		env.insert(env.end(), c.env.begin(), c.env.end());
		CProgram game({VERNOA_GAME_PATH}, env, "game", "out.txt", "err.txt");
		const int nExit = game.WaitFor(c.nExit < 0 ? 3 : EXIT_WAIT_SECONDS);
		const std::string err = ReadFileBytes("err.txt");
		EXPECT_EQ(nExit, c.nExit) << c.pWhat << ": " << err;
		EXPECT_NE(err.find(c.pSays), std::string::npos) << c.pWhat << ": " << err;
	}
}

}  // namespace
