#include "platform/bmpdecode.h"

#include <cstdio>
#include <string>

#include "platform/littleendian.h"
#include "platform/textcode.h"

namespace {

constexpr size_t BMP_FILE_MAX = 64u << 20;
constexpr int BMP_SIDE_MAX = 16384;

// The file header: "BM", the file's size, two spare words, where the pixels start.
constexpr size_t FILE_HEADER_SZ = 14;
constexpr size_t FILE_OFF_BITS_AT = 10;

// The info header follows it, 40 bytes or more. A field's _AT is where it
// stands from the start of the file.
constexpr uint32_t INFO_SZ_MIN = 40;
constexpr uint32_t INFO_SZ_WITH_MASKS = 52;  // long enough to hold the channel masks
constexpr size_t INFO_SIZE_AT = 14;
constexpr size_t INFO_WIDTH_AT = 18;
constexpr size_t INFO_HEIGHT_AT = 22;  // negative: the rows run top-down
constexpr size_t INFO_BIT_COUNT_AT = 28;
constexpr size_t INFO_COMPRESSION_AT = 30;
constexpr size_t INFO_CLR_USED_AT = 46;
constexpr size_t INFO_MASKS_AT = FILE_HEADER_SZ + INFO_SZ_MIN;  // red, green, blue, in a header that holds them
constexpr size_t HEADERS_SZ_MIN = FILE_HEADER_SZ + INFO_SZ_MIN;

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr size_t MASK_SZ = 4;
constexpr int MASK_NUM = 3;
constexpr size_t PALETTE_ENTRY_SZ = 4;  // blue, green, red, spare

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
	if (nSize < HEADERS_SZ_MIN || pData[0] != 'B' || pData[1] != 'M') return false;
	const uint32_t nOffBits = ReadLe32(pData + FILE_OFF_BITS_AT);
	const uint32_t nHeaderSize = ReadLe32(pData + INFO_SIZE_AT);
	if (nHeaderSize < INFO_SZ_MIN || FILE_HEADER_SZ + (size_t)nHeaderSize > nSize) return false;
	const int32_t nWidth = (int32_t)ReadLe32(pData + INFO_WIDTH_AT);
	const int32_t nRawHeight = (int32_t)ReadLe32(pData + INFO_HEIGHT_AT);
	const uint32_t nBpp = ReadLe16(pData + INFO_BIT_COUNT_AT);
	const uint32_t nCompression = ReadLe32(pData + INFO_COMPRESSION_AT);
	uint32_t nClrUsed = ReadLe32(pData + INFO_CLR_USED_AT);
	const bool bTopDown = nRawHeight < 0;
	const int64_t nHeight = bTopDown ? -(int64_t)nRawHeight : nRawHeight;
	if (nWidth <= 0 || nHeight <= 0 || nWidth > BMP_SIDE_MAX || nHeight > BMP_SIDE_MAX) return false;
	if (nBpp != 1 && nBpp != 4 && nBpp != 8 && nBpp != 16 && nBpp != 24 && nBpp != 32) return false;
	const bool bMasks = nCompression == BI_BITFIELDS && (nBpp == 16 || nBpp == 32);
	if (nCompression != BI_RGB && !bMasks) return false;

	uint32_t masks[MASK_NUM] = {0x7C00, 0x03E0, 0x001F};
	if (nBpp == 32) {
		masks[0] = 0xFF0000;
		masks[1] = 0x00FF00;
		masks[2] = 0x0000FF;
	}
	size_t nTablePos = FILE_HEADER_SZ + nHeaderSize;
	if (bMasks) {
		const size_t nMaskPos = nHeaderSize >= INFO_SZ_WITH_MASKS ? INFO_MASKS_AT : nTablePos;
		if (nMaskPos + MASK_NUM * MASK_SZ > nSize) return false;
		for (int i = 0; i < MASK_NUM; ++i) masks[i] = ReadLe32(pData + nMaskPos + MASK_SZ * i);
		if (nHeaderSize < INFO_SZ_WITH_MASKS) nTablePos += MASK_NUM * MASK_SZ;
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
		const size_t nRoom = (nTableEnd - nTablePos) / PALETTE_ENTRY_SZ;
		const uint32_t nHave = (uint32_t)(nRoom < nClrUsed ? nRoom : nClrUsed);
		for (uint32_t i = 0; i < nHave; ++i)
			for (int c = 0; c < 3; ++c) picture.aPalette[i][c] = pData[nTablePos + PALETTE_ENTRY_SZ * i + c];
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
