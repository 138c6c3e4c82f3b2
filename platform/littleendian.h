#pragma once

#include <cstdint>

// Little-endian fields of file formats, whatever the byte order of the machine.
inline uint32_t ReadLe16(const uint8_t* p)
{
	return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}

inline uint32_t ReadLe32(const uint8_t* p)
{
	return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

inline void WriteLe16(uint8_t* p, uint32_t v)
{
	p[0] = (uint8_t)v;
	p[1] = (uint8_t)(v >> 8);
}

inline void WriteLe32(uint8_t* p, uint32_t v)
{
	for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(v >> (8 * i));
}
