#pragma once

#include <cstdint>

#include "system/control/controlid.h"
#include "system/control/ctldevjoystick.h"
#include "system/control/ctldevkeybord.h"
#include "system/gosservice/keytrigger.h"

// The controls of this frame, polled once per frame from a chain of devices
// (keyboard, then joystick): held now, held in the previous frame, and newly
// pressed in this frame.
class CInputMap {
public:
	CInputMap();
	virtual ~CInputMap() = default;
	CInputMap(const CInputMap&) = delete;
	CInputMap& operator=(const CInputMap&) = delete;

	void AddDevice(CCtlDev* pDevice);
	// Puts a device such as a replay in front of the chain, or takes it out.
	void AddFrontDevice(CCtlDev* pDevice);
	void RemoveDevice(CCtlDev* pDevice);

	void Update();

	uint32_t GetHold() const { return cWords_.nCurrent; }
	uint32_t GetPrevious() const { return cWords_.nPrev; }
	uint32_t GetTrigger() const { return cWords_.nTrigger; }

	uint32_t IsHoldUp() const { return cWords_.nCurrent & CTLBIT_UP; }
	uint32_t IsHoldDown() const { return cWords_.nCurrent & CTLBIT_DOWN; }
	uint32_t IsHoldLeft() const { return cWords_.nCurrent & CTLBIT_LEFT; }
	uint32_t IsHoldRight() const { return cWords_.nCurrent & CTLBIT_RIGHT; }
	uint32_t IsHoldA() const { return cWords_.nCurrent & CTLBIT_A; }
	uint32_t IsHoldB() const { return cWords_.nCurrent & CTLBIT_B; }
	uint32_t IsHoldC() const { return cWords_.nCurrent & CTLBIT_C; }
	uint32_t IsHoldX() const { return cWords_.nCurrent & CTLBIT_X; }
	uint32_t IsHoldY() const { return cWords_.nCurrent & CTLBIT_Y; }
	uint32_t IsHoldZ() const { return cWords_.nCurrent & CTLBIT_Z; }
	uint32_t IsHoldLS() const { return cWords_.nCurrent & CTLBIT_LS; }
	uint32_t IsHoldRS() const { return cWords_.nCurrent & CTLBIT_RS; }
	uint32_t IsHoldLS2() const { return cWords_.nCurrent & CTLBIT_LS2; }
	uint32_t IsHoldRS2() const { return cWords_.nCurrent & CTLBIT_RS2; }
	uint32_t IsHoldStart() const { return cWords_.nCurrent & CTLBIT_START; }

	uint32_t IsTriggerUp() const { return cWords_.nTrigger & CTLBIT_UP; }
	uint32_t IsTriggerDown() const { return cWords_.nTrigger & CTLBIT_DOWN; }
	uint32_t IsTriggerLeft() const { return cWords_.nTrigger & CTLBIT_LEFT; }
	uint32_t IsTriggerRight() const { return cWords_.nTrigger & CTLBIT_RIGHT; }
	uint32_t IsTriggerA() const { return cWords_.nTrigger & CTLBIT_A; }
	uint32_t IsTriggerB() const { return cWords_.nTrigger & CTLBIT_B; }
	uint32_t IsTriggerC() const { return cWords_.nTrigger & CTLBIT_C; }
	uint32_t IsTriggerX() const { return cWords_.nTrigger & CTLBIT_X; }
	uint32_t IsTriggerY() const { return cWords_.nTrigger & CTLBIT_Y; }
	uint32_t IsTriggerZ() const { return cWords_.nTrigger & CTLBIT_Z; }
	uint32_t IsTriggerLS() const { return cWords_.nTrigger & CTLBIT_LS; }
	uint32_t IsTriggerRS() const { return cWords_.nTrigger & CTLBIT_RS; }
	uint32_t IsTriggerLS2() const { return cWords_.nTrigger & CTLBIT_LS2; }
	uint32_t IsTriggerRS2() const { return cWords_.nTrigger & CTLBIT_RS2; }
	uint32_t IsTriggerStart() const { return cWords_.nTrigger & CTLBIT_START; }

private:
	CCtlDevKeybord cKeybord_;
	CCtlDevJoystick cJoystick_;
	CCtlDev* pHead_;
	CKeyTrigger cWords_;  // previous, held and newly pressed controls
};

extern CInputMap gInputMap;

// Script rebinding by name: the key or the joystick button (a decimal number,
// 0 to 10) becomes a control's. False, with no mapping changed, when a name or
// the number is out of range.
bool InputMapBindKey(const char* pKeyName, const char* pCtlName);
bool InputMapBindButton(const char* pButton, const char* pCtlName);
