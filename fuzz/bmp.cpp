// BMP files: decoded from memory, and loaded from a file into DIB images of
// every depth, whose saved files decode back to the same pixels.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "libimgp/dibimage.h"
#include "platform/bmpdecode.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// Caps the sides of the images made below, whatever size the picture claims: a 1000x20 picture is
// loaded into a 64x20 image.
constexpr int32_t IMAGE_SIDE_MAX = 64;
const uint32_t DEPTHS[] = {8, 16, 24, 32};

void CheckPicture(const PlatformPicture& picture)
{
	FUZZ_CHECK(picture.nWidth > 0 && picture.nHeight > 0);
	const size_t nPixels = (size_t)picture.nWidth * picture.nHeight;
	// Just one of the two arrays is filled, chosen by depth: a 4-bit picture has indices from 0 to
	// 15 and at most 16 colours, a deeper one has pixels with the top byte clear.
	if (picture.nBpp <= 8) {
		FUZZ_CHECK(picture.indices.size() == nPixels && picture.pixels.empty());
		FUZZ_CHECK(picture.nColors >= 0 && picture.nColors <= 1 << picture.nBpp);
		for (uint8_t nIndex : picture.indices) FUZZ_CHECK(nIndex < 1 << picture.nBpp);
	} else {
		FUZZ_CHECK(picture.pixels.size() == nPixels && picture.indices.empty());
		for (uint32_t nPixel : picture.pixels) FUZZ_CHECK(nPixel <= 0xFFFFFF);
	}
}

uint32_t ImagePixel(const CDibImage& image, int32_t x, uint32_t y)
{
	const uint8_t* p = image.GetLine(y);
	switch (image.GetBpp()) {
	case 8: return p[x];
	// The lowest byte comes first, so bytes 10 20 30 (hex) give 0x302010; the fourth byte of a
	// 32-bit pixel is left out, as decoded pixels have none.
	case 24: return p[3 * x] | p[3 * x + 1] << 8 | p[3 * x + 2] << 16;
	default: return p[4 * x] | p[4 * x + 1] << 8 | p[4 * x + 2] << 16;
	}
}

// What the image saves decodes to its size, and but for 16 bits to its pixels.
void CheckSaved(CDibImage& image)
{
	FUZZ_CHECK(image.SaveBmp("saved.bmp"));
	std::ifstream in("saved.bmp", std::ios::binary);
	const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	PlatformPicture saved;
	FUZZ_CHECK(PlatformDecodeBmp(bytes.data(), bytes.size(), &saved));
	FUZZ_CHECK(saved.nWidth == image.GetWidth() && saved.nHeight == (int)image.GetHeight());
	FUZZ_CHECK(saved.nBpp == (int)image.GetBpp());
	// ImagePixel has no 16-bit case: its default would read four bytes for each two-byte pixel.
	if (image.GetBpp() == 16) return;
	for (uint32_t y = 0; y < image.GetHeight(); ++y)
		for (int32_t x = 0; x < image.GetWidth(); ++x) {
			// Decoded rows follow each other without padding: with a width of 7, x 3 of row 2 is
			// entry 17.
			const size_t nAt = (size_t)y * saved.nWidth + x;
			FUZZ_CHECK(ImagePixel(image, x, y) == (saved.nBpp == 8 ? saved.indices[nAt] : saved.pixels[nAt]));
		}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	PlatformPicture picture;
	const bool bDecoded = PlatformDecodeBmp(pData, nSize, &picture);
	if (bDecoded) CheckPicture(picture);

	CScratchDir dir("vernoa_fuzz");
	dir.Write("fuzz.bmp", FuzzBytes(pData, nSize));
	// Bytes that do not decode are still offered to the loader, with a 7x5 image.
	const int32_t nWidth = bDecoded ? std::min(picture.nWidth, IMAGE_SIDE_MAX) : 7;
	const uint32_t nHeight = bDecoded ? (uint32_t)std::min(picture.nHeight, IMAGE_SIDE_MAX) : 5;
	for (uint32_t nBpp : DEPTHS) {
		CDibImage image;
		FUZZ_CHECK(image.Create(nWidth, nHeight, nBpp));
		const int bLoaded = image.LoadBmp("fuzz.bmp");
		// This holds one way only: the loader may refuse a picture that decodes, but must not
		// accept one that does not.
		FUZZ_CHECK(!bLoaded || bDecoded);
		if (bLoaded) CheckSaved(image);
	}
	return 0;
}
