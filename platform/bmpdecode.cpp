#include "platform/bmpdecode.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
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
constexpr size_t INFO_MASKS_AT = FILE_HEADER_SZ + INFO_SZ_MIN;  // in a header that holds them
constexpr size_t HEADERS_SZ_MIN = FILE_HEADER_SZ + INFO_SZ_MIN;

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr size_t MASK_SZ = 4;
constexpr size_t MASKS_SZ = 3 * MASK_SZ;  // red, green, blue
constexpr size_t PALETTE_ENTRY_SZ = 4;  // blue, green, red, spare

// The fields of the headers that the decoder reads.
struct BmpHeader {
	uint32_t nOffBits = 0;  // where the pixel rows start
	uint32_t nInfoSize = 0;
	int32_t nWidth = 0;
	int64_t nHeight = 0;    // the rows, whichever way they run
	bool bTopDown = false;  // the height was negative: the first row is the top one
	uint32_t nBpp = 0;
	uint32_t nCompression = 0;
	uint32_t nClrUsed = 0;  // palette entries; 0: as many as the depth has
};

// Which bits of a 16- or 32-bit pixel hold each channel.
struct ChannelMasks {
	uint32_t nRed, nGreen, nBlue;
};

// A file that begins with "BM" and holds both headers; false for another.
bool ReadHeader(const uint8_t* pData, size_t nSize, BmpHeader* pHeader)
{
	if (nSize < HEADERS_SZ_MIN || pData[0] != 'B' || pData[1] != 'M') return false;
	BmpHeader h;
	h.nOffBits = ReadLe32(pData + FILE_OFF_BITS_AT);
	h.nInfoSize = ReadLe32(pData + INFO_SIZE_AT);
	if (h.nInfoSize < INFO_SZ_MIN || FILE_HEADER_SZ + (size_t)h.nInfoSize > nSize) return false;
	h.nWidth = (int32_t)ReadLe32(pData + INFO_WIDTH_AT);
	const int32_t nRawHeight = (int32_t)ReadLe32(pData + INFO_HEIGHT_AT);
	h.bTopDown = nRawHeight < 0;
	h.nHeight = h.bTopDown ? -(int64_t)nRawHeight : nRawHeight;
	h.nBpp = ReadLe16(pData + INFO_BIT_COUNT_AT);
	h.nCompression = ReadLe32(pData + INFO_COMPRESSION_AT);
	h.nClrUsed = ReadLe32(pData + INFO_CLR_USED_AT);
	*pHeader = h;
	return true;
}

// Channel masks are given for 16 and 32 bits only.
bool HasMasks(const BmpHeader& h)
{
	return h.nCompression == BI_BITFIELDS && (h.nBpp == 16 || h.nBpp == 32);
}

// Run-length codes are given for 8 and 4 bits, and their rows run bottom-up.
bool IsRunLengthCoded(const BmpHeader& h)
{
	return !h.bTopDown && ((h.nCompression == BI_RLE8 && h.nBpp == 8) || (h.nCompression == BI_RLE4 && h.nBpp == 4));
}

// A size, depth and coding the decoder reads: uncompressed, masked or run-length
// coded pixels; coded pixels decode to no more bytes than a file may hold.
bool IsDecodable(const BmpHeader& h)
{
	if (h.nWidth <= 0 || h.nHeight <= 0 || h.nWidth > BMP_SIDE_MAX || h.nHeight > BMP_SIDE_MAX) return false;
	if (h.nBpp != 1 && h.nBpp != 4 && h.nBpp != 8 && h.nBpp != 16 && h.nBpp != 24 && h.nBpp != 32) return false;
	if (IsRunLengthCoded(h)) return (size_t)h.nWidth * (size_t)h.nHeight <= BMP_FILE_MAX;
	return h.nCompression == BI_RGB || HasMasks(h);
}

// Without masks 16 bits are 5 a channel, 32 bits 8.
ChannelMasks DefaultMasks(uint32_t nBpp)
{
	if (nBpp == 32) return {0xFF0000, 0x00FF00, 0x0000FF};
	return {0x7C00, 0x03E0, 0x001F};
}

// The masks stand in a header long enough for them, else right after it;
// false when they run past the end.
bool ReadMasks(const uint8_t* pData, size_t nSize, const BmpHeader& h, ChannelMasks* pMasks)
{
	const size_t nAt = h.nInfoSize >= INFO_SZ_WITH_MASKS ? INFO_MASKS_AT : FILE_HEADER_SZ + h.nInfoSize;
	if (nAt + MASKS_SZ > nSize) return false;
	*pMasks = {ReadLe32(pData + nAt), ReadLe32(pData + nAt + MASK_SZ), ReadLe32(pData + nAt + 2 * MASK_SZ)};
	return true;
}

// Rows are padded to a multiple of 4 bytes.
size_t Stride(const BmpHeader& h)
{
	return (((size_t)h.nWidth * h.nBpp + 31) / 32) * 4;
}

// Every row lies in the file from the pixel offset on; coded rows start there.
bool PixelsFit(const BmpHeader& h, size_t nSize)
{
	if (h.nOffBits > nSize) return false;
	return IsRunLengthCoded(h) || Stride(h) * (size_t)h.nHeight <= nSize - h.nOffBits;
}

// The colour table follows the header and ends at the pixels or the end of
// the file: the entries a short one lacks stay 0. The header fits in the
// file, so the table starts within it.
void ReadPalette(const uint8_t* pData, size_t nSize, const BmpHeader& h, PlatformPicture* pPicture)
{
	const uint32_t nFull = 1u << h.nBpp;
	const uint32_t nWanted = h.nClrUsed == 0 || h.nClrUsed > nFull ? nFull : h.nClrUsed;
	const size_t nFrom = FILE_HEADER_SZ + h.nInfoSize;
	const size_t nTo = h.nOffBits >= nFrom && h.nOffBits < nSize ? h.nOffBits : nSize;
	const size_t nRoom = (nTo - nFrom) / PALETTE_ENTRY_SZ;
	const uint32_t nHave = (uint32_t)(nRoom < nWanted ? nRoom : nWanted);
	for (uint32_t i = 0; i < nHave; ++i)
		for (int c = 0; c < 3; ++c) pPicture->aPalette[i][c] = pData[nFrom + PALETTE_ENTRY_SZ * i + c];
	pPicture->nColors = (int)nHave;
}

// Where a masked channel stands in a pixel and its largest value.
struct ChannelScale {
	uint32_t nMask;
	int nShift;
	uint32_t nMax;
};

ChannelScale ScaleOf(uint32_t mask)
{
	int shift = 0;
	while (mask && !((mask >> shift) & 1)) ++shift;
	return {mask, shift, mask >> shift};
}

// Scales a masked channel to 8 bits.
uint32_t Channel(uint32_t value, const ChannelScale& c)
{
	if (!c.nMask) return 0;
	return (((value & c.nMask) >> c.nShift) * 255u + c.nMax / 2) / c.nMax;
}

// 0x00RRGGBB pixels of a row of 16, 24 or 32 bits; 24 bits and the usual
// 32-bit masks take their bytes as they stand.
void ReadColourRow(const uint8_t* pRow, const BmpHeader& h, const ChannelMasks& masks, uint32_t* pOut)
{
	const int32_t w = h.nWidth;
	const ChannelMasks plain = DefaultMasks(32);
	if (h.nBpp == 24) {
		for (int32_t x = 0; x < w; ++x) pOut[x] = pRow[3 * x] | (pRow[3 * x + 1] << 8) | (pRow[3 * x + 2] << 16);
	} else if (h.nBpp == 32 && masks.nRed == plain.nRed && masks.nGreen == plain.nGreen && masks.nBlue == plain.nBlue) {
		for (int32_t x = 0; x < w; ++x) pOut[x] = ReadLe32(pRow + 4 * x) & 0x00FFFFFFu;
	} else {
		const ChannelScale red = ScaleOf(masks.nRed), green = ScaleOf(masks.nGreen), blue = ScaleOf(masks.nBlue);
		for (int32_t x = 0; x < w; ++x) {
			const uint32_t v = h.nBpp == 16 ? ReadLe16(pRow + 2 * x) : ReadLe32(pRow + 4 * x);
			pOut[x] = (Channel(v, red) << 16) | (Channel(v, green) << 8) | Channel(v, blue);
		}
	}
}

// Palette index of pixel x of a row of 1, 4 or 8 bits; the leftmost pixel in
// the highest bits.
uint8_t IndexAt(const uint8_t* pRow, int32_t x, uint32_t nBpp)
{
	switch (nBpp) {
	case 1: return (pRow[x >> 3] >> (7 - (x & 7))) & 1;
	case 4: return (pRow[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
	default: return pRow[x];
	}
}

// Palette indices of a row of 1, 4 or 8 bits.
void ReadIndexRow(const uint8_t* pRow, const BmpHeader& h, uint8_t* pOut)
{
	if (h.nBpp == 8) {
		std::memcpy(pOut, pRow, (size_t)h.nWidth);
		return;
	}
	for (int32_t x = 0; x < h.nWidth; ++x) pOut[x] = IndexAt(pRow, x, h.nBpp);
}

// SDL reads the run-length codes, to a byte a pixel and the top row first;
// null when it finds them damaged.
SDL_Surface* DecodeCodes(const uint8_t* pData, size_t nSize, const BmpHeader& h)
{
	SDL_Surface* pSurface = SDL_LoadBMP_RW(SDL_RWFromConstMem(pData, (int)nSize), 1);
	if (pSurface && (pSurface->w != h.nWidth || pSurface->h != h.nHeight || pSurface->format->BytesPerPixel != 1)) {
		SDL_FreeSurface(pSurface);
		return nullptr;
	}
	return pSurface;
}

void CopyCodedIndices(const SDL_Surface* pSurface, const BmpHeader& h, PlatformPicture* pPicture)
{
	pPicture->indices.resize((size_t)h.nWidth * h.nHeight);
	pPicture->pixels.clear();
	for (int64_t y = 0; y < h.nHeight; ++y)
		std::memcpy(&pPicture->indices[(size_t)y * h.nWidth],
			static_cast<const uint8_t*>(pSurface->pixels) + (size_t)y * pSurface->pitch, (size_t)h.nWidth);
}

// The pixels, which fit in the file, stored top row first.
void ReadPixels(const uint8_t* pData, const BmpHeader& h, const ChannelMasks& masks, PlatformPicture* pPicture)
{
	const size_t nStride = Stride(h);
	const size_t nPixels = (size_t)h.nWidth * h.nHeight;
	pPicture->indices.resize(h.nBpp <= 8 ? nPixels : 0);
	pPicture->pixels.resize(h.nBpp <= 8 ? 0 : nPixels);
	for (int64_t y = 0; y < h.nHeight; ++y) {
		const uint8_t* pRow = pData + h.nOffBits + nStride * (size_t)(h.bTopDown ? y : h.nHeight - 1 - y);
		const size_t nRowAt = (size_t)y * h.nWidth;
		if (h.nBpp <= 8) ReadIndexRow(pRow, h, &pPicture->indices[nRowAt]);
		else ReadColourRow(pRow, h, masks, &pPicture->pixels[nRowAt]);
	}
}

}  // namespace

bool PlatformDecodeBmp(const uint8_t* pData, size_t nSize, PlatformPicture* pPicture)
{
	BmpHeader header;
	if (nSize > BMP_FILE_MAX || !ReadHeader(pData, nSize, &header) || !IsDecodable(header)) return false;
	ChannelMasks masks = DefaultMasks(header.nBpp);
	if (HasMasks(header) && !ReadMasks(pData, nSize, header, &masks)) return false;
	if (!PixelsFit(header, nSize)) return false;

	SDL_Surface* pCoded = nullptr;
	if (IsRunLengthCoded(header) && !(pCoded = DecodeCodes(pData, nSize, header))) return false;

	// Nothing fails from here on; the picture's buffers are used again.
	pPicture->nWidth = header.nWidth;
	pPicture->nHeight = (int)header.nHeight;
	pPicture->nBpp = (int)header.nBpp;
	pPicture->nColors = 0;
	std::memset(pPicture->aPalette, 0, sizeof(pPicture->aPalette));
	if (header.nBpp <= 8) ReadPalette(pData, nSize, header, pPicture);
	if (!pCoded) {
		ReadPixels(pData, header, masks, pPicture);
		return true;
	}
	CopyCodedIndices(pCoded, header, pPicture);
	SDL_FreeSurface(pCoded);
	return true;
}

bool PlatformLoadBmpFile(const char* pName, PlatformPicture* pPicture)
{
	FILE* pFile = std::fopen(PlatformSjisToUtf8(pName).c_str(), "rb");
	if (!pFile) return false;
	const bool bSized = std::fseek(pFile, 0, SEEK_END) == 0;
	const long nSize = bSized ? std::ftell(pFile) : -1;
	bool bOk = nSize >= 0 && (size_t)nSize <= BMP_FILE_MAX && std::fseek(pFile, 0, SEEK_SET) == 0;
	// Kept for the next load, so that loading the sheets touches its pages once.
	static std::vector<uint8_t> cData;
	if (bOk) cData.resize((size_t)nSize);
	bOk = bOk && std::fread(cData.data(), 1, (size_t)nSize, pFile) == (size_t)nSize;
	std::fclose(pFile);
	return bOk && PlatformDecodeBmp(cData.data(), (size_t)nSize, pPicture);
}
