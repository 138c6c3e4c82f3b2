/*
 * Turns the stick and its buttons into a control word. CJoystickReader measures the position
 * against a centre taken from a reading and flattens small movements to zero; CCtlDevJoystick then
 * maps the signs to directions and the buttons through a static table. As the constructor resets
 * that table, custom mappings must be set after the last device is constructed.
 */
#include "system/control/ctldevjoystick.h"

#include <cstring>

#include "system/control/controlid.h"
#include "system/gosassert.h"

namespace {

constexpr uint32_t DEFAULT_BUTTON_MAP[JOYSTICK_BUTTON_MAX] = {
	CTLBIT_C, CTLBIT_X, CTLBIT_A, CTLBIT_B, CTLBIT_Y, CTLBIT_Z, CTLBIT_LS, CTLBIT_RS, CTLBIT_LS2, CTLBIT_RS2,
	CTLBIT_START,
};

uint32_t gButtonMap[JOYSTICK_BUTTON_MAX];

// nLower is the negative range and nUpper the positive one. For an axis of 0 to 65535 centred at
// 32767 the halves are -16383 and 16384: an offset of 16383 gives 0, while 16384 is returned
// unscaled.
int32_t DeadZone(int32_t nValue, int32_t nLower, int32_t nUpper)
{
	return nValue > nLower / 2 && nValue < nUpper / 2 ? 0 : nValue;
}

}  // namespace

CJoystickReader::CJoystickReader()
{
	ReadCentre();
}

bool CJoystickReader::ReadCentre()
{
	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	if (!PlatformReadJoystick(&pos, &caps)) return false;
	SetCentre(pos, caps);
	return true;
}

// Whatever position is passed becomes zero, so the stick should be at rest when it is read.
void CJoystickReader::SetCentre(const PlatformJoystickPos& pos, const PlatformJoystickCaps& caps)
{
	cCaps = caps;
	nCentreX = pos.nX;
	nCentreY = pos.nY;
	nRangeXUpper = cCaps.nXMax - nCentreX;
	nRangeXLower = cCaps.nXMin - nCentreX;
	nRangeYUpper = cCaps.nYMax - nCentreY;
	nRangeYLower = cCaps.nYMin - nCentreY;
	bCentred = true;
}

bool CJoystickReader::GetPos(int32_t& nX, int32_t& nY, uint32_t& nButtons)
{
	PlatformJoystickPos pos;
	PlatformJoystickCaps caps;
	if (!PlatformReadJoystick(&pos, &caps)) {
		nX = nY = 0;
		nButtons = 0;
		// Forgetting the centre makes the next successful read take a new one.
		bCentred = false;
		return false;
	}
	if (!bCentred) SetCentre(pos, caps);
	nX = DeadZone(pos.nX - nCentreX, nRangeXLower, nRangeXUpper);
	nY = DeadZone(pos.nY - nCentreY, nRangeYLower, nRangeYUpper);
	nButtons = pos.nButtons;
	return true;
}

CCtlDevJoystick::CCtlDevJoystick()
{
	ResetButtonMap();
}

void CCtlDevJoystick::GetState(uint32_t& nWord)
{
	nState = 0;
	// The result can be ignored, since a failed read sets the position and buttons to zero and so
	// reports no controls.
	cReader_.GetPos(nX_, nY_, nButtons_);
	if (nY_ < 0) nState |= CTLBIT_UP;
	if (nY_ > 0) nState |= CTLBIT_DOWN;
	if (nX_ < 0) nState |= CTLBIT_LEFT;
	if (nX_ > 0) nState |= CTLBIT_RIGHT;
	// Several buttons may map to one control, and one button may set several bits; a map entry of
	// 0 makes its button silent.
	for (int n = 0; n < JOYSTICK_BUTTON_MAX; ++n)
		if (nButtons_ & (1u << n)) nState |= gButtonMap[n];
	nWord = nState;
}

uint32_t CCtlDevJoystick::GetButtonMap(uint32_t id)
{
	GOS_ASSERT(id<JOYSTICK_BUTTON_MAX);
	return id < JOYSTICK_BUTTON_MAX ? gButtonMap[id] : 0;
}

void CCtlDevJoystick::SetButtonMap(uint32_t id, uint32_t nBits)
{
	if (GOS_VERIFY(id<JOYSTICK_BUTTON_MAX)) gButtonMap[id] = nBits;
}

void CCtlDevJoystick::SetButtonMapAll(const uint32_t (&bits)[JOYSTICK_BUTTON_MAX])
{
	std::memcpy(gButtonMap, bits, sizeof(gButtonMap));
}

void CCtlDevJoystick::ResetButtonMap()
{
	SetButtonMapAll(DEFAULT_BUTTON_MAP);
}

void CCtlDevJoystick::GetButtonMapAll(uint32_t (&bits)[JOYSTICK_BUTTON_MAX])
{
	std::memcpy(bits, gButtonMap, sizeof(gButtonMap));
}

void CCtlDevJoystick::GetDefaultButtonMap(uint32_t (&bits)[JOYSTICK_BUTTON_MAX])
{
	std::memcpy(bits, DEFAULT_BUTTON_MAP, sizeof(DEFAULT_BUTTON_MAP));
}

// The whole mask must match, so a button mapped to A and B together is not found by A alone. With
// the default map CTLBIT_A gives 2.
int CCtlDevJoystick::FindButton(uint32_t nBits)
{
	for (int n = 0; n < JOYSTICK_BUTTON_MAX; ++n)
		if (gButtonMap[n] == nBits) return n;
	return -1;
}
