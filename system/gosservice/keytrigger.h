#pragma once

#include <cstdint>

// Edge detector over a set of bits. Per frame: Shift, SetCurrent while the
// condition holds, Update, then IsTrigger is set only in the first frame of a run.
class CKeyTrigger {
public:
	void Clear() { nPrev = nCurrent = nTrigger = 0; }
	void Shift()
	{
		nPrev = nCurrent;
		nCurrent = 0;
		nTrigger = 0;
	}
	void SetCurrent(uint32_t nBits) { nCurrent = nBits; }
	void Update() { nTrigger = ~nPrev & nCurrent; }
	uint32_t IsTrigger(uint32_t nBits) const { return nTrigger & nBits; }

	uint32_t nPrev = 0;
	uint32_t nCurrent = 0;
	uint32_t nTrigger = 0;
};
