#pragma once

#include <cstdint>

#include "system/memory/gosalloc.h"

// A control device in a chain: each reports the controls it sees down.
class CCtlDev : public CGosObject {
public:
	CCtlDev() = default;
	virtual ~CCtlDev() = default;

	// ORs this device's controls, then those of the devices behind it, into nWord.
	virtual void Update(uint32_t& nWord);
	// Writes the controls that this device sees down now.
	virtual void GetState(uint32_t& nWord) = 0;

	// Links pDevice after the last device of the chain; a device already in
	// the chain is not linked again.
	void Append(CCtlDev* pDevice);
	CCtlDev* GetNext() const { return pNext; }
	void SetNext(CCtlDev* pDevice) { pNext = pDevice; }

protected:
	CCtlDev* pNext = nullptr;
	uint32_t nState = 0;
};
