#pragma once

#include <cstdint>
#include <vector>

// The shifts of a wave's lines: line n of nLines moves by
// trunc(sin((n + count) * k) * amplitude), a function of n + count alone,
// so a wave's next call needs one new sine and finds the others kept.
class CWaveShifts {
public:
	// The shifts of lines 0 to nLines - 1 for the call's count.
	const int32_t* Get(int32_t nLines, int32_t amplitude, float k, uint32_t nCount);

private:
	std::vector<int32_t> cShifts_, cNext_;
	int64_t nFirst_ = 0;  // the n + count of cShifts_[0]
	int32_t amplitude_ = 0;
	float k_ = 0;
};
