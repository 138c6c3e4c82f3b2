#pragma once

// Key state by virtual-key code (the low 8 bits of the code count). Letters
// and digits are their upper-case character codes.
enum {
	VKEY_LBUTTON = 0x01,
	VKEY_RBUTTON = 0x02,
	VKEY_MBUTTON = 0x04,
	VKEY_XBUTTON1 = 0x05,
	VKEY_XBUTTON2 = 0x06,
	VKEY_ENTER = 0x0D,
	VKEY_ALT = 0x12,
	VKEY_ESC = 0x1B,
	VKEY_SPACE = 0x20,
	VKEY_PAGEUP = 0x21,
	VKEY_PAGEDOWN = 0x22,
	VKEY_LEFT = 0x25,
	VKEY_UP = 0x26,
	VKEY_RIGHT = 0x27,
	VKEY_DOWN = 0x28,
};

// True while the key or mouse button is down. Without a video subsystem
// nothing is down.
bool PlatformIsKeyDown(int nKey);

// Replaces the reader of PlatformIsKeyDown; null restores the SDL reader.
typedef bool (*PlatformKeyStateReader)(int nKey, void* pUser);
void PlatformSetKeyStateReader(PlatformKeyStateReader pReader, void* pUser);
