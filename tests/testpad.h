#pragma once

#include <cstdint>

#include "system/control/ctldev.h"

// The controls a test holds down; the test puts it in front of the input chain.
class CTestPad : public CCtlDev {
public:
	void GetState(uint32_t& nWord) override { nWord = nHeld; }
	uint32_t nHeld = 0;
};
