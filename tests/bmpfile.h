#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/littleendian.h"

// A bottom-up BMP whose pixel (x, y) is given as a palette index (up to 8
// bits) or a 0x00RRGGBB colour; palette entry i is colour (i, 2i, 3i) unless
// pPalette gives the 0x00RRGGBB colours of the nColors entries.
template <class F>
std::vector<uint8_t> MakeBmp(int w, int h, int bpp, F pixel, int nColors = -1, const uint32_t* pPalette = nullptr)
{
	const int nTable = bpp <= 8 ? (nColors < 0 ? 1 << bpp : nColors) : 0;
	const size_t stride = (((size_t)w * bpp + 31) / 32) * 4;
	const size_t off = 54 + 4 * (size_t)nTable;
	std::vector<uint8_t> b(off + stride * h, 0);
	b[0] = 'B';
	b[1] = 'M';
	WriteLe32(&b[2], (uint32_t)b.size());
	WriteLe32(&b[10], (uint32_t)off);
	WriteLe32(&b[14], 40);
	WriteLe32(&b[18], (uint32_t)w);
	WriteLe32(&b[22], (uint32_t)h);
	WriteLe16(&b[26], 1);
	WriteLe16(&b[28], (uint32_t)bpp);
	WriteLe32(&b[46], bpp <= 8 && nColors >= 0 ? (uint32_t)nColors : 0);
	for (int i = 0; i < nTable; ++i) {
		const uint32_t c = pPalette ? pPalette[i] : (uint32_t)i << 16 | (uint32_t)(2 * i & 0xFF) << 8 | (3 * i & 0xFF);
		b[54 + 4 * i] = (uint8_t)c;              // blue
		b[54 + 4 * i + 1] = (uint8_t)(c >> 8);   // green
		b[54 + 4 * i + 2] = (uint8_t)(c >> 16);  // red
	}
	for (int y = 0; y < h; ++y) {
		uint8_t* row = &b[off + stride * (h - 1 - y)];
		for (int x = 0; x < w; ++x) {
			const uint32_t v = pixel(x, y);
			switch (bpp) {
			case 1: row[x / 8] |= (uint8_t)((v & 1) << (7 - x % 8)); break;
			case 4: row[x / 2] |= (uint8_t)((v & 15) << (x % 2 ? 0 : 4)); break;
			case 8: row[x] = (uint8_t)v; break;
			case 16: WriteLe16(&row[2 * x], v); break;
			case 24: row[3 * x] = (uint8_t)v; row[3 * x + 1] = (uint8_t)(v >> 8); row[3 * x + 2] = (uint8_t)(v >> 16); break;
			case 32: for (int i = 0; i < 4; ++i) row[4 * x + i] = (uint8_t)(v >> (8 * i)); row[4 * x + 3] = 0xAB; break;
			}
		}
	}
	return b;
}

// Writes the bytes to a file of that name and returns the name.
inline std::string WriteFile(const char* name, const std::vector<uint8_t>& data)
{
	const std::string path = name;
	FILE* f = std::fopen(path.c_str(), "wb");
	std::fwrite(data.data(), 1, data.size(), f);
	std::fclose(f);
	return path;
}
