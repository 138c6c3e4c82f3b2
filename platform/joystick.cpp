#include "platform/joystick.h"

#include <SDL.h>

namespace {

constexpr int JOYSTICK_BUTTON_BITS = 32;

constexpr SDL_JoystickID JOYSTICK_NONE = -1;

// Kept by id: a subsystem that stopped closed the joystick, and SDL then
// knows the id no more.
SDL_JoystickID gnJoystickId = JOYSTICK_NONE;

// The event pump leaves the pads to the reader (PlatformVideoInit turns its
// updates off): an open pad is brought up to date at every read; with none
// open, SDL looks for one, two polls of the device monitors, at every
// JOYSTICK_SCAN_READS-th read only (about 0.23 s at a read a frame).
constexpr int JOYSTICK_SCAN_READS = 16;
int gnReadsToScan = 0;

void UpdateJoysticks()
{
	if (gnJoystickId == JOYSTICK_NONE && gnReadsToScan-- > 0) return;
	gnReadsToScan = JOYSTICK_SCAN_READS - 1;
	SDL_JoystickUpdate();
}

// Joystick 0, up to date, opened on first sight and dropped when it goes away.
SDL_Joystick* OpenJoystick()
{
	if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return nullptr;
	UpdateJoysticks();
	SDL_Joystick* pJoystick = gnJoystickId == JOYSTICK_NONE ? nullptr : SDL_JoystickFromInstanceID(gnJoystickId);
	if (pJoystick && !SDL_JoystickGetAttached(pJoystick)) {
		SDL_JoystickClose(pJoystick);
		pJoystick = nullptr;
	}
	if (!pJoystick && SDL_NumJoysticks() > 0) pJoystick = SDL_JoystickOpen(0);
	gnJoystickId = pJoystick ? SDL_JoystickInstanceID(pJoystick) : JOYSTICK_NONE;
	return pJoystick;
}

// An axis of the first stick, unless the hat points along it: then that end.
int32_t StickOrHat(int32_t nAxis, bool bLow, bool bHigh)
{
	if (bLow) return SDL_JOYSTICK_AXIS_MIN;
	if (bHigh) return SDL_JOYSTICK_AXIS_MAX;
	return nAxis;
}

// Most pads report their d-pad as a hat: it walks as the first stick does.
bool ReadSdlJoystick(PlatformJoystickPos* pPos, PlatformJoystickCaps* pCaps, void*)
{
	SDL_Joystick* pJoystick = OpenJoystick();
	if (!pJoystick) return false;
	const int nAxes = SDL_JoystickNumAxes(pJoystick);
	const int nButtons = SDL_JoystickNumButtons(pJoystick);
	const Uint8 nHat = SDL_JoystickNumHats(pJoystick) > 0 ? SDL_JoystickGetHat(pJoystick, 0) : SDL_HAT_CENTERED;
	pPos->nX = StickOrHat(nAxes > 0 ? SDL_JoystickGetAxis(pJoystick, 0) : 0, nHat & SDL_HAT_LEFT, nHat & SDL_HAT_RIGHT);
	pPos->nY = StickOrHat(nAxes > 1 ? SDL_JoystickGetAxis(pJoystick, 1) : 0, nHat & SDL_HAT_UP, nHat & SDL_HAT_DOWN);
	pPos->nButtons = 0;
	for (int n = 0; n < nButtons && n < JOYSTICK_BUTTON_BITS; ++n) {
		if (SDL_JoystickGetButton(pJoystick, n)) pPos->nButtons |= 1u << n;
	}
	*pCaps = {SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX, SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX, nAxes,
		nButtons};
	return true;
}

PlatformJoystickReader gpJoystickReader = &ReadSdlJoystick;
void* gpJoystickUser = nullptr;

}  // namespace

bool PlatformReadJoystick(PlatformJoystickPos* pPos, PlatformJoystickCaps* pCaps)
{
	*pPos = {};
	*pCaps = {};
	return gpJoystickReader(pPos, pCaps, gpJoystickUser);
}

void PlatformSetJoystickReader(PlatformJoystickReader pReader, void* pUser)
{
	gpJoystickReader = pReader ? pReader : &ReadSdlJoystick;
	gpJoystickUser = pReader ? pUser : nullptr;
}
