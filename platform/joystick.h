#pragma once

#include <cstdint>

// Joystick 0 as a raw joystick: axes 0 and 1 and button bits (bit n: button
// n). Its first hat, a d-pad to most pads, gives the axes' ends where it points.
struct PlatformJoystickPos {
	int32_t nX;
	int32_t nY;
	uint32_t nButtons;
};

struct PlatformJoystickCaps {
	int32_t nXMin;
	int32_t nXMax;
	int32_t nYMin;
	int32_t nYMax;
	int32_t nAxes;
	int32_t nButtons;
};

// Reads position and capabilities of joystick 0; false when there is none.
// The SDL reader needs the joystick subsystem started by the application;
// it brings the pad up to date itself, and a pad plugged in later is opened
// when seen, within 16 reads.
bool PlatformReadJoystick(PlatformJoystickPos* pPos, PlatformJoystickCaps* pCaps);

// Replaces the reader of PlatformReadJoystick; null restores the SDL reader.
typedef bool (*PlatformJoystickReader)(PlatformJoystickPos* pPos, PlatformJoystickCaps* pCaps, void* pUser);
void PlatformSetJoystickReader(PlatformJoystickReader pReader, void* pUser);
