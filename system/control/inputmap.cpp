/*
 * Owns the device chain, keyboard first and joystick second, and merges it into one word per
 * Update. The bind functions translate text into entries of the devices' static maps.
 */
#include "system/control/inputmap.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "system/gosassert.h"

CInputMap gInputMap;

CInputMap::CInputMap() : pHead_(nullptr)
{
	AddDevice(&cKeybord_);
	AddDevice(&cJoystick_);
}

void CInputMap::AddDevice(CCtlDev* pDevice)
{
	if (!pHead_)
		pHead_ = pDevice;
	else
		pHead_->Append(pDevice);
}

void CInputMap::AddFrontDevice(CCtlDev* pDevice)
{
	// Unlinking first matters: a device that is already the head would otherwise be linked to
	// itself, and polling would never end.
	RemoveDevice(pDevice);
	pDevice->SetNext(pHead_);
	pHead_ = pDevice;
}

void CInputMap::RemoveDevice(CCtlDev* pDevice)
{
	if (pHead_ == pDevice) {
		pHead_ = pDevice->GetNext();
		pDevice->SetNext(nullptr);
		return;
	}
	for (CCtlDev* p = pHead_; p; p = p->GetNext()) {
		if (p->GetNext() == pDevice) {
			p->SetNext(pDevice->GetNext());
			pDevice->SetNext(nullptr);
			return;
		}
	}
}

void CInputMap::Update()
{
	cWords_.Shift();
	// Must start at zero, because the devices OR their controls into it.
	uint32_t nHold = 0;
	if (pHead_) pHead_->Update(nHold);
	cWords_.SetCurrent(nHold);
	cWords_.Update();
}

bool InputMapBindKey(const char* pKeyName, const char* pCtlName)
{
	const uint8_t nKey = GetKeyCode(pKeyName);
	const int id = GetCtlId(pCtlName);
	if (id < 0) return false;
	CCtlDevKeybord::SetKeyMap((uint32_t)id, nKey);
	return true;
}

bool InputMapBindButton(const char* pButton, const char* pCtlName)
{
	// strtol leaves errno alone on success, so an old ERANGE must be cleared. A number out of
	// range becomes -1 and is refused below.
	errno = 0;
	const long nValue = pButton ? std::strtol(pButton, nullptr, 10) : 0;
	const int btn = errno == ERANGE || nValue < INT_MIN || nValue > INT_MAX ? -1 : (int)nValue;
	GOS_ASSERT(btn>=0 && btn<JOYSTICK_BUTTON_MAX);
	const int id = GetCtlId(pCtlName);
	if (btn < 0 || btn >= JOYSTICK_BUTTON_MAX || id < 0) return false;
	// Replaces the button's former mapping: "3" with "A" stores 1 << 4, which is 16, for button 3.
	CCtlDevJoystick::SetButtonMap((uint32_t)btn, 1u << id);
	return true;
}
