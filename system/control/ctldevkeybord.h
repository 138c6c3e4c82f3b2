#pragma once

#include <cstdint>

#include "system/control/controlid.h"
#include "system/control/ctldev.h"

// Reads one key of the keyboard (or a mouse button) by virtual-key code.
class CKeyReader {
public:
	virtual bool IsDown(int nKey) const;
};

// The keyboard device: control id n is down while its key is. The key map
// is one table for every keyboard device.
class CCtlDevKeybord : public CCtlDev {
public:
	CCtlDevKeybord();

	void GetState(uint32_t& nWord) override;

	static uint8_t GetKeyMap(uint32_t id);
	static void SetKeyMap(uint32_t id, uint8_t nKey);
	static void SetKeyMapAll(const uint8_t (&keys)[CTLID_MAX]);
	static void ResetKeyMap();
	static void GetKeyMapAll(uint8_t (&keys)[CTLID_MAX]);
	static void GetDefaultKeyMap(uint8_t (&keys)[CTLID_MAX]);
	// The first control whose key is nKey, or -1.
	static int FindControl(uint8_t nKey);

private:
	CKeyReader cKeyReader_;
};
