#pragma once

#include <cstdint>

// The abstract controls; control id n has the bit 1 << n in a control word.
enum {
	CTLID_UP,
	CTLID_DOWN,
	CTLID_LEFT,
	CTLID_RIGHT,
	CTLID_A,
	CTLID_B,
	CTLID_C,
	CTLID_X,
	CTLID_Y,
	CTLID_Z,
	CTLID_LS,
	CTLID_RS,
	CTLID_LS2,
	CTLID_RS2,
	CTLID_START,
	CTLID_MAX
};

constexpr uint32_t CTLBIT_UP = 1u << CTLID_UP;
constexpr uint32_t CTLBIT_DOWN = 1u << CTLID_DOWN;
constexpr uint32_t CTLBIT_LEFT = 1u << CTLID_LEFT;
constexpr uint32_t CTLBIT_RIGHT = 1u << CTLID_RIGHT;
constexpr uint32_t CTLBIT_A = 1u << CTLID_A;
constexpr uint32_t CTLBIT_B = 1u << CTLID_B;
constexpr uint32_t CTLBIT_C = 1u << CTLID_C;
constexpr uint32_t CTLBIT_X = 1u << CTLID_X;
constexpr uint32_t CTLBIT_Y = 1u << CTLID_Y;
constexpr uint32_t CTLBIT_Z = 1u << CTLID_Z;
constexpr uint32_t CTLBIT_LS = 1u << CTLID_LS;
constexpr uint32_t CTLBIT_RS = 1u << CTLID_RS;
constexpr uint32_t CTLBIT_LS2 = 1u << CTLID_LS2;
constexpr uint32_t CTLBIT_RS2 = 1u << CTLID_RS2;
constexpr uint32_t CTLBIT_START = 1u << CTLID_START;
constexpr uint32_t CTLBIT_ALL = (1u << CTLID_MAX) - 1;

// The id of a control name ("UP" ... "START", exact case); -1 after a failed
// check when the name is none of them.
int GetCtlId(const char* pName);

// The virtual-key code of a key name; a name outside the key-name table
// stands for its own first byte ("Q" is the Q key, "" gives 0).
uint8_t GetKeyCode(const char* pName);

// The name of a key code from the key-name table or the extra key names, or null.
const char* GetKeyName(int nCode);
const char* GetExtraKeyName(int nCode);
