#include "platform/keystate.h"

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/mouse.h"

namespace {

constexpr int KEY_CODE_COUNT = 256;
constexpr int KEY_SCANCODE_MAX = 2;

struct KeyScancode {
	uint8_t nKey;
	SDL_Scancode nScancode;
};

// Positions follow the Japanese 106-key layout for the punctuation keys.
constexpr KeyScancode KEY_SCANCODES[] = {
	{0x08, SDL_SCANCODE_BACKSPACE},
	{0x09, SDL_SCANCODE_TAB},
	{0x0D, SDL_SCANCODE_RETURN},
	{0x0D, SDL_SCANCODE_KP_ENTER},
	{0x10, SDL_SCANCODE_LSHIFT},
	{0x10, SDL_SCANCODE_RSHIFT},
	{0x11, SDL_SCANCODE_LCTRL},
	{0x11, SDL_SCANCODE_RCTRL},
	{0x12, SDL_SCANCODE_LALT},
	{0x12, SDL_SCANCODE_RALT},
	{0x13, SDL_SCANCODE_PAUSE},
	{0x1B, SDL_SCANCODE_ESCAPE},
	{0x1C, SDL_SCANCODE_INTERNATIONAL4},
	{0x1D, SDL_SCANCODE_INTERNATIONAL5},
	{0x20, SDL_SCANCODE_SPACE},
	{0x21, SDL_SCANCODE_PAGEUP},
	{0x22, SDL_SCANCODE_PAGEDOWN},
	{0x23, SDL_SCANCODE_END},
	{0x24, SDL_SCANCODE_HOME},
	{0x25, SDL_SCANCODE_LEFT},
	{0x26, SDL_SCANCODE_UP},
	{0x27, SDL_SCANCODE_RIGHT},
	{0x28, SDL_SCANCODE_DOWN},
	{0x2D, SDL_SCANCODE_INSERT},
	{0x2E, SDL_SCANCODE_DELETE},
	{0x2F, SDL_SCANCODE_HELP},
	{0x30, SDL_SCANCODE_0},
	{0x31, SDL_SCANCODE_1},
	{0x32, SDL_SCANCODE_2},
	{0x33, SDL_SCANCODE_3},
	{0x34, SDL_SCANCODE_4},
	{0x35, SDL_SCANCODE_5},
	{0x36, SDL_SCANCODE_6},
	{0x37, SDL_SCANCODE_7},
	{0x38, SDL_SCANCODE_8},
	{0x39, SDL_SCANCODE_9},
	{0x5B, SDL_SCANCODE_LGUI},
	{0x5C, SDL_SCANCODE_RGUI},
	{0x5D, SDL_SCANCODE_APPLICATION},
	{0x60, SDL_SCANCODE_KP_0},
	{0x61, SDL_SCANCODE_KP_1},
	{0x62, SDL_SCANCODE_KP_2},
	{0x63, SDL_SCANCODE_KP_3},
	{0x64, SDL_SCANCODE_KP_4},
	{0x65, SDL_SCANCODE_KP_5},
	{0x66, SDL_SCANCODE_KP_6},
	{0x67, SDL_SCANCODE_KP_7},
	{0x68, SDL_SCANCODE_KP_8},
	{0x69, SDL_SCANCODE_KP_9},
	{0x6A, SDL_SCANCODE_KP_MULTIPLY},
	{0x6B, SDL_SCANCODE_KP_PLUS},
	{0x6D, SDL_SCANCODE_KP_MINUS},
	{0x6E, SDL_SCANCODE_KP_PERIOD},
	{0x6F, SDL_SCANCODE_KP_DIVIDE},
	{0x90, SDL_SCANCODE_NUMLOCKCLEAR},
	{0x91, SDL_SCANCODE_SCROLLLOCK},
	{0xA0, SDL_SCANCODE_LSHIFT},
	{0xA1, SDL_SCANCODE_RSHIFT},
	{0xA2, SDL_SCANCODE_LCTRL},
	{0xA3, SDL_SCANCODE_RCTRL},
	{0xA4, SDL_SCANCODE_LALT},
	{0xA5, SDL_SCANCODE_RALT},
	{0xBA, SDL_SCANCODE_APOSTROPHE},
	{0xBB, SDL_SCANCODE_SEMICOLON},
	{0xBC, SDL_SCANCODE_COMMA},
	{0xBD, SDL_SCANCODE_MINUS},
	{0xBE, SDL_SCANCODE_PERIOD},
	{0xBF, SDL_SCANCODE_SLASH},
	{0xC0, SDL_SCANCODE_LEFTBRACKET},
	{0xDB, SDL_SCANCODE_RIGHTBRACKET},
	{0xDC, SDL_SCANCODE_INTERNATIONAL3},
	{0xDD, SDL_SCANCODE_BACKSLASH},
	{0xDD, SDL_SCANCODE_NONUSHASH},
	{0xDE, SDL_SCANCODE_EQUALS},
	{0xE2, SDL_SCANCODE_INTERNATIONAL1},
	{0xE2, SDL_SCANCODE_NONUSBACKSLASH},
	{0xF0, SDL_SCANCODE_CAPSLOCK},
	{0xF2, SDL_SCANCODE_INTERNATIONAL2},
	{0xF3, SDL_SCANCODE_GRAVE},
	{0xF4, SDL_SCANCODE_GRAVE},
};

typedef std::array<std::array<SDL_Scancode, KEY_SCANCODE_MAX>, KEY_CODE_COUNT> ScancodeTable;

constexpr void AddScancode(ScancodeTable& table, int nKey, SDL_Scancode nScancode)
{
	for (SDL_Scancode& slot : table[nKey]) {
		if (slot == SDL_SCANCODE_UNKNOWN) {
			slot = nScancode;
			return;
		}
	}
}

constexpr ScancodeTable BuildScancodeTable()
{
	ScancodeTable table{};
	for (int n = 0; n < 26; ++n) AddScancode(table, 'A' + n, SDL_Scancode(SDL_SCANCODE_A + n));
	for (int n = 0; n < 24; ++n)
		AddScancode(table, 0x70 + n, SDL_Scancode(n < 12 ? SDL_SCANCODE_F1 + n : SDL_SCANCODE_F13 + n - 12));
	for (const KeyScancode& entry : KEY_SCANCODES) AddScancode(table, entry.nKey, entry.nScancode);
	return table;
}

constexpr ScancodeTable SCANCODES = BuildScancodeTable();

uint32_t MouseButtonMask(int nKey)
{
	switch (nKey) {
	case VKEY_LBUTTON: return SDL_BUTTON_LMASK;
	case VKEY_RBUTTON: return SDL_BUTTON_RMASK;
	case VKEY_MBUTTON: return SDL_BUTTON_MMASK;
	case VKEY_XBUTTON1: return SDL_BUTTON_X1MASK;
	case VKEY_XBUTTON2: return SDL_BUTTON_X2MASK;
	default: return 0;
	}
}

bool ReadSdlKey(int nKey, void*)
{
	if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
	if (const uint32_t nMask = MouseButtonMask(nKey)) return (PlatformHeldMouseButtons() & nMask) != 0;
	int nCount = 0;
	const Uint8* pKeys = SDL_GetKeyboardState(&nCount);
	for (SDL_Scancode nScancode : SCANCODES[nKey]) {
		if (nScancode != SDL_SCANCODE_UNKNOWN && nScancode < nCount && pKeys[nScancode]) return true;
	}
	return false;
}

PlatformKeyStateReader gpKeyStateReader = &ReadSdlKey;
void* gpKeyStateUser = nullptr;

}  // namespace

bool PlatformIsKeyDown(int nKey)
{
	return gpKeyStateReader(nKey & 0xFF, gpKeyStateUser);
}

void PlatformSetKeyStateReader(PlatformKeyStateReader pReader, void* pUser)
{
	gpKeyStateReader = pReader ? pReader : &ReadSdlKey;
	gpKeyStateUser = pReader ? pUser : nullptr;
}
