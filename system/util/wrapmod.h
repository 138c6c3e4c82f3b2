#pragma once

#include <cstdint>

// v modulo n (n > 0) made non-negative.
inline int32_t WrapMod(int64_t v, int32_t n)
{
	const int64_t r = v % n;
	return (int32_t)(r < 0 ? r + n : r);
}
