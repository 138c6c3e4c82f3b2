#pragma once

#include <cstdint>

#include "platform/joystick.h"
#include "system/control/ctldev.h"

constexpr int JOYSTICK_BUTTON_MAX = 11;

// Joystick 0 relative to its rest position. The centre and the ranges are
// read when the stick is first seen, and again after it was gone.
class CJoystickReader {
public:
	CJoystickReader();

	bool ReadCentre();
	// Position relative to the centre, zero inside half the range on each side.
	bool GetPos(int32_t& nX, int32_t& nY, uint32_t& nButtons);

	int32_t nCentreX = 0;
	int32_t nCentreY = 0;
	int32_t nRangeXUpper = 0;
	int32_t nRangeXLower = 0;
	int32_t nRangeYUpper = 0;
	int32_t nRangeYLower = 0;
	PlatformJoystickCaps cCaps{};
	bool bCentred = false;

private:
	void SetCentre(const PlatformJoystickPos& pos, const PlatformJoystickCaps& caps);
};

// The joystick device: the stick gives the four directions, buttons 0..10
// their mapped controls. The button map is one table for every joystick device.
class CCtlDevJoystick : public CCtlDev {
public:
	CCtlDevJoystick();

	void GetState(uint32_t& nWord) override;

	static uint32_t GetButtonMap(uint32_t id);
	static void SetButtonMap(uint32_t id, uint32_t nBits);
	static void SetButtonMapAll(const uint32_t (&bits)[JOYSTICK_BUTTON_MAX]);
	static void ResetButtonMap();
	static void GetButtonMapAll(uint32_t (&bits)[JOYSTICK_BUTTON_MAX]);
	static void GetDefaultButtonMap(uint32_t (&bits)[JOYSTICK_BUTTON_MAX]);
	// The first button whose control bits equal nBits, or -1.
	static int FindButton(uint32_t nBits);

private:
	CJoystickReader cReader_;
	uint32_t nButtons_ = 0;
	int32_t nX_ = 0;
	int32_t nY_ = 0;
};
