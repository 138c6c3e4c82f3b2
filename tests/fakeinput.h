/*
 * Replaces the platform's key, joystick and cursor readers with ones that answer from this
 * object's public fields. A test sets keys, pad or cursor, and the code under test sees the new
 * state at its next read. The readers hold a pointer to the object, so it can't be copied and
 * unhooks them when it goes.
 */
#pragma once

#include <bitset>

#include "platform/joystick.h"
#include "platform/keystate.h"
#include "platform/mouse.h"
#include "system/control/ctldevjoystick.h"
#include "system/control/ctldevkeybord.h"

// Injected key, joystick and cursor readers; the key and button maps start
// from their defaults and are reset again afterwards.
class CFakeInput {
public:
	CFakeInput()
	{
		PlatformSetKeyStateReader(&CFakeInput::ReadKey, this);
		PlatformSetJoystickReader(&CFakeInput::ReadJoystick, this);
		PlatformSetCursorReader(&CFakeInput::ReadCursor, this);
		CCtlDevKeybord::ResetKeyMap();
		CCtlDevJoystick::ResetButtonMap();
	}
	~CFakeInput()
	{
		PlatformSetKeyStateReader(nullptr, nullptr);
		PlatformSetJoystickReader(nullptr, nullptr);
		PlatformSetCursorReader(nullptr, nullptr);
		CCtlDevKeybord::ResetKeyMap();
		CCtlDevJoystick::ResetButtonMap();
	}
	CFakeInput(const CFakeInput&) = delete;
	CFakeInput& operator=(const CFakeInput&) = delete;

	// Key codes wrap to 0 to 255, here as in ReadKey, so the bitset's range check can't throw.
	void Press(int nKey) { keys.set(nKey & 0xFF); }
	void Release(int nKey) { keys.reset(nKey & 0xFF); }
	void ReleaseAll() { keys.reset(); }

	std::bitset<256> keys;
	bool bPad = false;
	PlatformJoystickPos pad{};
	PlatformJoystickCaps caps{-32768, 32767, -32768, 32767, 2, 12};
	PlatformCursor cursor{};

private:
	static bool ReadKey(int nKey, void* pUser) { return static_cast<CFakeInput*>(pUser)->keys.test(nKey & 0xFF); }
	static bool ReadJoystick(PlatformJoystickPos* pPos, PlatformJoystickCaps* pCaps, void* pUser)
	{
		const CFakeInput* pFake = static_cast<CFakeInput*>(pUser);
		// With bPad false the read fails and leaves both outputs untouched, as with no joystick
		// connected.
		if (!pFake->bPad) return false;
		*pPos = pFake->pad;
		*pCaps = pFake->caps;
		return true;
	}
	static void ReadCursor(void*, PlatformCursor* pCursor, void* pUser)
	{
		*pCursor = static_cast<CFakeInput*>(pUser)->cursor;
	}
};
