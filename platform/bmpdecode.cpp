#include "platform/bmpdecode.h"

#include <cstdio>
#include <string>

#include "platform/littleendian.h"
#include "platform/textcode.h"

namespace {

constexpr size_t BMP_FILE_MAX = 64u << 20;
constexpr int BMP_SIDE_MAX = 16384;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;


// Scales a masked channel to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask)
{
	if (!mask) return 0;
	int shift = 0;
	while (!((mask >> shift) & 1)) ++shift;
	const uint32_t max = mask >> shift;
	return (((value & mask) >> shift) * 255u + max / 2) / max;
}

}  // namespace

bool PlatformDecodeBmp(const uint8_t* pData, size_t nSize, PlatformPicture* pPicture)
{
	if (nSize < 54 || pData[0] != 'B' || pData[1] != 'M') return false;
	const uint32_t nOffBits = ReadLe32(pData + 10);
	const uint32_t nHeaderSize = ReadLe32(pData + 14);
	if (nHeaderSize < 40 || 14 + (size_t)nHeaderSize > nSize) return false;
	const int32_t nWidth = (int32_t)ReadLe32(pData + 18);
	const int32_t nRawHeight = (int32_t)ReadLe32(pData + 22);
	const uint32_t nBpp = ReadLe16(pData + 28);
	const uint32_t nCompression = ReadLe32(pData + 30);
	uint32_t nClrUsed = ReadLe32(pData + 46);
	const bool bTopDown = nRawHeight < 0;
	const int64_t nHeight = bTopDown ? -(int64_t)nRawHeight : nRawHeight;
	if (nWidth <= 0 || nHeight <= 0 || nWidth > BMP_SIDE_MAX || nHeight > BMP_SIDE_MAX) return false;
	if (nBpp != 1 && nBpp != 4 && nBpp != 8 && nBpp != 16 && nBpp != 24 && nBpp != 32) return false;
	const bool bMasks = nCompression == BI_BITFIELDS && (nBpp == 16 || nBpp == 32);
	if (nCompression != BI_RGB && !bMasks) return false;

	uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
	if (nBpp == 32) {
		masks[0] = 0xFF0000;
		masks[1] = 0x00FF00;
		masks[2] = 0x0000FF;
	}
	size_t nTablePos = 14 + nHeaderSize;
	if (bMasks) {
		const size_t nMaskPos = nHeaderSize >= 52 ? 14 + 40 : nTablePos;
		if (nMaskPos + 12 > nSize) return false;
		for (int i = 0; i < 3; ++i) masks[i] = ReadLe32(pData + nMaskPos + 4 * i);
		if (nHeaderSize < 52) nTablePos += 12;
	}

	PlatformPicture picture;
	picture.nWidth = nWidth;
	picture.nHeight = (int)nHeight;
	picture.nBpp = (int)nBpp;
	if (nBpp <= 8) {
		const uint32_t nFull = 1u << nBpp;
		if (nClrUsed == 0 || nClrUsed > nFull) nClrUsed = nFull;
		// A short table ends at the pixels: the entries it lacks stay 0.
		if (nTablePos > nSize) return false;
		const size_t nTableEnd = nOffBits >= nTablePos && nOffBits < nSize ? nOffBits : nSize;
		const size_t nRoom = (nTableEnd - nTablePos) / 4;
		const uint32_t nHave = (uint32_t)(nRoom < nClrUsed ? nRoom : nClrUsed);
		for (uint32_t i = 0; i < nHave; ++i)
			for (int c = 0; c < 3; ++c) picture.aPalette[i][c] = pData[nTablePos + 4 * i + c];
		picture.nColors = (int)nHave;
	}

	const size_t nStride = (((size_t)nWidth * nBpp + 31) / 32) * 4;
	if (nOffBits > nSize || nStride * (size_t)nHeight > nSize - nOffBits) return false;
	if (nBpp <= 8) picture.indices.resize((size_t)nWidth * nHeight);
	else picture.pixels.resize((size_t)nWidth * nHeight);
	for (int64_t y = 0; y < nHeight; ++y) {
		const uint8_t* pRow = pData + nOffBits + nStride * (size_t)(bTopDown ? y : nHeight - 1 - y);
		for (int32_t x = 0; x < nWidth; ++x) {
			const size_t nAt = (size_t)y * nWidth + x;
			switch (nBpp) {
			case 1:
				picture.indices[nAt] = (pRow[x >> 3] >> (7 - (x & 7))) & 1;
				break;
			case 4:
				picture.indices[nAt] = (pRow[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
				break;
			case 8:
				picture.indices[nAt] = pRow[x];
				break;
			case 24:
				picture.pixels[nAt] = pRow[3 * x] | (pRow[3 * x + 1] << 8) | (pRow[3 * x + 2] << 16);
				break;
			default: {
				const uint32_t v = nBpp == 16 ? ReadLe16(pRow + 2 * x) : ReadLe32(pRow + 4 * x);
				picture.pixels[nAt] = (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) | Channel(v, masks[2]);
				break;
			}
			}
		}
	}
	*pPicture = std::move(picture);
	return true;
}

bool PlatformLoadBmpFile(const char* pName, PlatformPicture* pPicture)
{
	FILE* pFile = std::fopen(PlatformSjisToUtf8(pName).c_str(), "rb");
	if (!pFile) return false;
	std::vector<uint8_t> data;
	uint8_t buf[65536];
	size_t n;
	bool bOk = true;
	while ((n = std::fread(buf, 1, sizeof(buf), pFile)) > 0) {
		if (data.size() + n > BMP_FILE_MAX) {
			bOk = false;
			break;
		}
		data.insert(data.end(), buf, buf + n);
	}
	std::fclose(pFile);
	return bOk && PlatformDecodeBmp(data.data(), data.size(), pPicture);
}
