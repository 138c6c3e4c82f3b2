/*
 * Computes a wave's line shifts, reusing those of the previous call.
 */
#include "libimgp/waveshifts.h"

#include <bit>
#include <cmath>

#include "libimgp/blitframe.h"

const int32_t* CWaveShifts::Get(int32_t nLines, int32_t amplitude, float k, uint32_t nCount)
{
	// Compared by bits, so a NaN k still matches itself.
	const bool bSameWave = amplitude == amplitude_ && std::bit_cast<uint32_t>(k) == std::bit_cast<uint32_t>(k_);
	const int64_t nFirst = nCount, nKept = bSameWave ? (int64_t)cShifts_.size() : 0;
	cNext_.resize((size_t)nLines);
	for (int32_t n = 0; n < nLines; ++n) {
		const int64_t i = nFirst + n - nFirst_;
		if (i >= 0 && i < nKept) {
			cNext_[(size_t)n] = cShifts_[(size_t)i];
			continue;
		}
		const float fArg = (float)(nFirst + n) * k;
		cNext_[(size_t)n] = TruncSat(std::sin((double)fArg) * amplitude);
	}
	cShifts_.swap(cNext_);
	nFirst_ = nFirst;
	amplitude_ = amplitude;
	k_ = k;
	return cShifts_.data();
}
