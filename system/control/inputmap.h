#pragma once

#include <cstdint>

#include "system/control/controlid.h"
#include "system/control/ctldevjoystick.h"
#include "system/control/ctldevkeybord.h"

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

	uint32_t GetHold() const { return nHold_; }
	uint32_t GetPrevious() const { return nPrevious_; }
	uint32_t GetTrigger() const { return nTrigger_; }

	uint32_t IsHoldUp() const { return nHold_ & CTLBIT_UP; }
	uint32_t IsHoldDown() const { return nHold_ & CTLBIT_DOWN; }
	uint32_t IsHoldLeft() const { return nHold_ & CTLBIT_LEFT; }
	uint32_t IsHoldRight() const { return nHold_ & CTLBIT_RIGHT; }
	uint32_t IsHoldA() const { return nHold_ & CTLBIT_A; }
	uint32_t IsHoldB() const { return nHold_ & CTLBIT_B; }
	uint32_t IsHoldC() const { return nHold_ & CTLBIT_C; }
	uint32_t IsHoldX() const { return nHold_ & CTLBIT_X; }
	uint32_t IsHoldY() const { return nHold_ & CTLBIT_Y; }
	uint32_t IsHoldZ() const { return nHold_ & CTLBIT_Z; }
	uint32_t IsHoldLS() const { return nHold_ & CTLBIT_LS; }
	uint32_t IsHoldRS() const { return nHold_ & CTLBIT_RS; }
	uint32_t IsHoldLS2() const { return nHold_ & CTLBIT_LS2; }
	uint32_t IsHoldRS2() const { return nHold_ & CTLBIT_RS2; }
	uint32_t IsHoldStart() const { return nHold_ & CTLBIT_START; }

	uint32_t IsTriggerUp() const { return nTrigger_ & CTLBIT_UP; }
	uint32_t IsTriggerDown() const { return nTrigger_ & CTLBIT_DOWN; }
	uint32_t IsTriggerLeft() const { return nTrigger_ & CTLBIT_LEFT; }
	uint32_t IsTriggerRight() const { return nTrigger_ & CTLBIT_RIGHT; }
	uint32_t IsTriggerA() const { return nTrigger_ & CTLBIT_A; }
	uint32_t IsTriggerB() const { return nTrigger_ & CTLBIT_B; }
	uint32_t IsTriggerC() const { return nTrigger_ & CTLBIT_C; }
	uint32_t IsTriggerX() const { return nTrigger_ & CTLBIT_X; }
	uint32_t IsTriggerY() const { return nTrigger_ & CTLBIT_Y; }
	uint32_t IsTriggerZ() const { return nTrigger_ & CTLBIT_Z; }
	uint32_t IsTriggerLS() const { return nTrigger_ & CTLBIT_LS; }
	uint32_t IsTriggerRS() const { return nTrigger_ & CTLBIT_RS; }
	uint32_t IsTriggerLS2() const { return nTrigger_ & CTLBIT_LS2; }
	uint32_t IsTriggerRS2() const { return nTrigger_ & CTLBIT_RS2; }
	uint32_t IsTriggerStart() const { return nTrigger_ & CTLBIT_START; }

private:
	CCtlDevKeybord cKeybord_;
	CCtlDevJoystick cJoystick_;
	CCtlDev* pHead_;
	uint32_t nPrevious_;
	uint32_t nTrigger_;
	uint32_t nHold_;
};

extern CInputMap gInputMap;

// Script rebinding by name: the key or the joystick button (a decimal number,
// 0 to 10) becomes a control's. False, with no mapping changed, when a name or
// the number is out of range.
bool InputMapBindKey(const char* pKeyName, const char* pCtlName);
bool InputMapBindButton(const char* pButton, const char* pCtlName);
