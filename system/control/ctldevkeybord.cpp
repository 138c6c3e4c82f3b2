/*
 * Builds a control word by asking for the state of one mapped key per control. The map is static
 * and indexed by control id, and constructing a device resets it to the defaults, so custom keys
 * must be set afterwards.
 */
#include "system/control/ctldevkeybord.h"

#include <cstring>

#include "platform/keystate.h"
#include "system/gosassert.h"

namespace {

constexpr uint8_t DEFAULT_KEY_MAP[CTLID_MAX] = {
	VKEY_UP, VKEY_DOWN, VKEY_LEFT, VKEY_RIGHT,  // UP DOWN LEFT RIGHT
	'X', 'Z', 'C',                              // A B C
	'A', 'S', 'D',                              // X Y Z
	VKEY_PAGEUP, VKEY_PAGEDOWN,                 // LS RS
	VKEY_SPACE, VKEY_ESC,                       // LS2 RS2
	VKEY_ENTER,                                 // START
};

uint8_t gKeyMap[CTLID_MAX];

}  // namespace

bool CKeyReader::IsDown(int nKey) const
{
	return PlatformIsKeyDown(nKey);
}

CCtlDevKeybord::CCtlDevKeybord()
{
	ResetKeyMap();
}

void CCtlDevKeybord::GetState(uint32_t& nWord)
{
	nState = 0;
	// While Alt is down no control is reported, so with the default map Alt+Enter does not count
	// as START. For the same reason Alt itself is of no use as a mapped key.
	if (!cKeyReader_.IsDown(VKEY_ALT)) {
		for (int id = 0; id < CTLID_MAX; ++id)
			if (cKeyReader_.IsDown(gKeyMap[id])) nState |= 1u << id;
	}
	nWord = nState;
}

uint8_t CCtlDevKeybord::GetKeyMap(uint32_t id)
{
	GOS_ASSERT(id<CTLID_MAX);
	return id < CTLID_MAX ? gKeyMap[id] : 0;
}

void CCtlDevKeybord::SetKeyMap(uint32_t id, uint8_t nKey)
{
	if (GOS_VERIFY(id<CTLID_MAX)) gKeyMap[id] = nKey;
}

void CCtlDevKeybord::SetKeyMapAll(const uint8_t (&keys)[CTLID_MAX])
{
	std::memcpy(gKeyMap, keys, sizeof(gKeyMap));
}

void CCtlDevKeybord::ResetKeyMap()
{
	SetKeyMapAll(DEFAULT_KEY_MAP);
}

void CCtlDevKeybord::GetKeyMapAll(uint8_t (&keys)[CTLID_MAX])
{
	std::memcpy(keys, gKeyMap, sizeof(gKeyMap));
}

void CCtlDevKeybord::GetDefaultKeyMap(uint8_t (&keys)[CTLID_MAX])
{
	std::memcpy(keys, DEFAULT_KEY_MAP, sizeof(DEFAULT_KEY_MAP));
}

// Two controls may share a key; the lowest id wins. With the default map 'Z' gives 5, CTLID_B.
int CCtlDevKeybord::FindControl(uint8_t nKey)
{
	for (int id = 0; id < CTLID_MAX; ++id)
		if (gKeyMap[id] == nKey) return id;
	return -1;
}
