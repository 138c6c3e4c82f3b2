/*
 * Translates between the names of controls and keys and their numbers by searching constant
 * tables. Control names give an index, key names a virtual-key code, and two separate lookups turn
 * a code back into a name. The names returned are string literals, so callers need not free them.
 */
#include "system/control/controlid.h"

#include <cstring>

#include "system/gosassert.h"

namespace {

// The position is the control id, so the order must match the CTLID enumeration.
const char* const CTL_NAMES[CTLID_MAX] = {
	"UP", "DOWN", "LEFT", "RIGHT", "A", "B", "C", "X", "Y", "Z", "LS", "RS", "LS2", "RS2", "START",
};

struct KeyName {
	const char* pName;
	uint8_t nCode;
};

// Punctuation names are the characters on the keys of a Japanese keyboard.
const KeyName KEY_NAMES[] = {
	{"up", 0x26},
	{"down", 0x28},
	{"left", 0x25},
	{"right", 0x27},
	{"enter", 0x0D},
	{"shift", 0x10},
	{"control", 0x11},
	{"space", 0x20},
	{"pageUp", 0x21},
	{"pageDown", 0x22},
	{"end", 0x23},
	{"home", 0x24},
	{"insert", 0x2D},
	{"delete", 0x2E},
	{"help", 0x2F},
	{"back", 0x08},
	{"tab", 0x09},
	{"esc", 0x1B},
	{"numPad0", 0x60},
	{"numPad1", 0x61},
	{"numPad2", 0x62},
	{"numPad3", 0x63},
	{"numPad4", 0x64},
	{"numPad5", 0x65},
	{"numPad6", 0x66},
	{"numPad7", 0x67},
	{"numPad8", 0x68},
	{"numPad9", 0x69},
	{"numPad*", 0x6A},
	{"numPad+", 0x6B},
	{"numPad-", 0x6D},
	{"numPad.", 0x6E},
	{"numPad/", 0x6F},
	{"f1", 0x70},
	{"f2", 0x71},
	{"f3", 0x72},
	{"f4", 0x73},
	{"f5", 0x74},
	{"f6", 0x75},
	{"f7", 0x76},
	{"f8", 0x77},
	{"f9", 0x78},
	{"f10", 0x79},
	{"f11", 0x7A},
	{"f12", 0x7B},
	{"f13", 0x7C},
	{"f14", 0x7D},
	{"f15", 0x7E},
	{"f16", 0x7F},
	{"f17", 0x80},
	{"f18", 0x81},
	{"f19", 0x82},
	{"f20", 0x83},
	{"f21", 0x84},
	{"f22", 0x85},
	{"f23", 0x86},
	{"f24", 0x87},
	{"=", 0xBD},
	{"^", 0xDE},
	{"￥", 0xDC},
	{"[", 0xDB},
	{"@", 0xC0},
	{"+", 0xBB},
	{"*", 0xBA},
	{"]", 0xDD},
	{",", 0xBC},
	{".", 0xBE},
	{"?", 0xBF},
	{"_", 0xE2},
};
static_assert(sizeof(KEY_NAMES) / sizeof(KEY_NAMES[0]) == 69);

// Used only for turning codes into names. Two codes share the first name, so the table cannot be
// reversed without ambiguity.
const KeyName EXTRA_KEY_NAMES[] = {
	{"半角／全角／漢字", 0xF4},
	{"半角／全角／漢字", 0xF3},
	{"CapsLock", 0xF0},
	{"ウィンドウズキーL", 0x5B},
	{"ウィンドウズキーR", 0x5C},
	{"メニューキー", 0x5D},
	{"ALT", 0x12},
	{"無変換", 0x1D},
	{"カタカナ／ひらがな／ローマ字", 0xF2},
	{"NumLock", 0x90},
	{"ScrollLock", 0x91},
	{"Pause/Break", 0x13},
	{"前候補/変換/全候補", 0x1C},
};
static_assert(sizeof(EXTRA_KEY_NAMES) / sizeof(EXTRA_KEY_NAMES[0]) == 13);

// The code is compared as an int, so a value above 0xFF matches no entry. N comes from the table
// itself, which lets both tables use one search.
template <size_t N>
const char* FindKeyName(const KeyName (&table)[N], int nCode)
{
	for (const KeyName& entry : table)
		if (entry.nCode == nCode) return entry.pName;
	return nullptr;
}

}  // namespace

int GetCtlId(const char* pName)
{
	int id = -1;
	// A null name skips the loop and ends in the same failed check as an unknown one.
	for (int n = 0; n < CTLID_MAX && pName; ++n) {
		if (std::strcmp(pName, CTL_NAMES[n]) == 0) {
			id = n;
			break;
		}
	}
	GOS_ASSERT(id >=0 && id<CTLID_MAX);
	return id;
}

// The table is searched first, so "=" gives 0xBD and not its character code 0x3D. Case matters in
// the fallback too: "Q" gives 0x51, the Q key, but "q" gives 0x71, the code of "f2".
uint8_t GetKeyCode(const char* pName)
{
	if (!pName) return 0;
	for (const KeyName& entry : KEY_NAMES)
		if (std::strcmp(pName, entry.pName) == 0) return entry.nCode;
	return (uint8_t)pName[0];
}

// Letters and digits are not in the table, so a code such as 0x51 gives null although
// GetKeyCode("Q") returns it.
const char* GetKeyName(int nCode)
{
	return FindKeyName(KEY_NAMES, nCode);
}

const char* GetExtraKeyName(int nCode)
{
	return FindKeyName(EXTRA_KEY_NAMES, nCode);
}
