#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/joystick.h"
#include "system/control/controlid.h"
#include "system/control/ctldevjoystick.h"
#include "tests/fixtures/appwindow.h"

namespace {

constexpr int PAD_AXES = 2;
constexpr int PAD_BUTTONS = 11;
constexpr int PAD_HATS = 1;

// A pad with two axes, eleven buttons and a d-pad that reports itself as a
// hat, as most do, made by SDL as a virtual joystick, beside the game's window.
class PadHatTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(window.IsOpen());
		// Without a display the game starts no pad of its own.
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
		if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a pad is plugged in: the reader would read it";
		const int nIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, PAD_AXES, PAD_BUTTONS, PAD_HATS);
		ASSERT_GE(nIndex, 0) << SDL_GetError();
		pPad = SDL_JoystickOpen(nIndex);
		ASSERT_NE(pPad, nullptr) << SDL_GetError();
	}
	void TearDown() override
	{
		if (pPad) SDL_JoystickClose(pPad);
		SDL_JoystickDetachVirtual(0);
		SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
	}
	void Hold(Uint8 nHat, Sint16 nX, Sint16 nY, int nButton = -1)
	{
		SDL_JoystickSetVirtualHat(pPad, 0, nHat);
		SDL_JoystickSetVirtualAxis(pPad, 0, nX);
		SDL_JoystickSetVirtualAxis(pPad, 1, nY);
		for (int n = 0; n < PAD_BUTTONS; ++n) SDL_JoystickSetVirtualButton(pPad, n, n == nButton);
		SDL_JoystickUpdate();
	}

	CAppWindow window;
	SDL_Joystick* pPad = nullptr;
};

// The hat reads as the first stick: where it points it gives that axis's
// end, and where it is centred the stick gives the direction.
TEST_F(PadHatTest, TheHatGivesTheFirstSticksDirections)
{
	constexpr int32_t LOW = SDL_JOYSTICK_AXIS_MIN, HIGH = SDL_JOYSTICK_AXIS_MAX;
	const struct {
		Uint8 nHat;
		Sint16 nX, nY;
		int32_t nWantX, nWantY;
	} cases[] = {
		{SDL_HAT_CENTERED, 0, 0, 0, 0},
		{SDL_HAT_CENTERED, 1000, -2000, 1000, -2000},
		{SDL_HAT_LEFT, 0, 0, LOW, 0},
		{SDL_HAT_RIGHT, 0, 0, HIGH, 0},
		{SDL_HAT_UP, 0, 0, 0, LOW},
		{SDL_HAT_DOWN, 0, 0, 0, HIGH},
		{SDL_HAT_RIGHTDOWN, 0, 0, HIGH, HIGH},
		{SDL_HAT_LEFTUP, 0, 0, LOW, LOW},
		{SDL_HAT_UP, 30000, 0, 30000, LOW},
		{SDL_HAT_LEFT, 30000, 5, LOW, 5},
	};
	for (const auto& c : cases) {
		Hold(c.nHat, c.nX, c.nY);
		PlatformJoystickPos pos;
		PlatformJoystickCaps caps;
		ASSERT_TRUE(PlatformReadJoystick(&pos, &caps));
		EXPECT_EQ(pos.nX, c.nWantX) << (int)c.nHat << " " << c.nX;
		EXPECT_EQ(pos.nY, c.nWantY) << (int)c.nHat << " " << c.nY;
		EXPECT_EQ(pos.nButtons, 0u);
	}
}

// The buttons keep the numbers the device gives them; the hat adds none.
TEST_F(PadHatTest, ButtonsStayAsTheDeviceCountsThem)
{
	for (int nButton = 0; nButton < PAD_BUTTONS; ++nButton) {
		Hold(SDL_HAT_LEFTUP, 0, 0, nButton);
		PlatformJoystickPos pos;
		PlatformJoystickCaps caps;
		ASSERT_TRUE(PlatformReadJoystick(&pos, &caps));
		EXPECT_EQ(pos.nButtons, 1u << nButton);
		EXPECT_EQ(caps.nButtons, PAD_BUTTONS);
		EXPECT_EQ(caps.nAxes, PAD_AXES);
	}
}

// The reader brings an open pad up to date itself, with no pump or update
// since it changed: the event pump leaves the pads to it.
TEST_F(PadHatTest, AReadSeesThePadAsItIsNow)
{
	Hold(SDL_HAT_CENTERED, 0, 0);
	SDL_JoystickSetVirtualHat(pPad, 0, SDL_HAT_LEFT);
	SDL_JoystickSetVirtualButton(pPad, 3, 1);
	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	ASSERT_TRUE(PlatformReadJoystick(&pos, &caps));
	EXPECT_EQ(pos.nX, SDL_JOYSTICK_AXIS_MIN);
	EXPECT_EQ(pos.nButtons, 1u << 3);
}

// The d-pad walks: the game's pad reader, centred at rest, sees each way.
TEST_F(PadHatTest, TheDpadWalks)
{
	Hold(SDL_HAT_CENTERED, 0, 0);
	CCtlDevJoystick cDevice;
	const struct {
		Uint8 nHat;
		uint32_t nWant;
	} cases[] = {
		{SDL_HAT_CENTERED, 0},
		{SDL_HAT_UP, CTLBIT_UP},
		{SDL_HAT_RIGHTDOWN, CTLBIT_RIGHT | CTLBIT_DOWN},
		{SDL_HAT_LEFT, CTLBIT_LEFT},
	};
	for (const auto& c : cases) {
		Hold(c.nHat, 0, 0);
		uint32_t nWord = 0;
		cDevice.GetState(nWord);
		EXPECT_EQ(nWord, c.nWant) << (int)c.nHat;
	}
}

// A run without a display reads no pad: one left plugged in would steer a
// replay or a soak. SDL's joystick subsystem is not even started.
TEST(HeadlessPad, IsNotRead)
{
	CAppWindow window;
	ASSERT_TRUE(window.IsOpen());
	ASSERT_TRUE(PlatformIsHeadless());
	EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	EXPECT_FALSE(PlatformReadJoystick(&pos, &caps));
}

}  // namespace
