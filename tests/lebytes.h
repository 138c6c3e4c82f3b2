#pragma once

#include <cstdint>
#include <string>

// Little-endian fields for hand-made files.
inline std::string Le16(uint32_t v)
{
	return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

inline std::string Le32(uint32_t v)
{
	return Le16(v & 0xFFFF) + Le16(v >> 16);
}
