#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/bmpdecode.h"
#include "platform/littleendian.h"
#include "tests/fixtures/bmpfile.h"
#include "tests/fixtures/samplefiles.h"

namespace {

constexpr uint32_t BI_BITFIELDS = 3;

// The picture of bytes made by MakeBmp of 16 or 32 bits, turned into one of
// BI_BITFIELDS: the red, green and blue masks follow a header of 40 bytes,
// or stand in a header of nHeader bytes (52 or more).
std::vector<uint8_t> WithMasks(std::vector<uint8_t> bmp, const uint32_t (&masks)[3], uint32_t nHeader = 40)
{
	const size_t nGrow = nHeader == 40 ? 12 : nHeader - 40;
	std::vector<uint8_t> extra(nGrow, 0);
	for (int i = 0; i < 3; ++i) WriteLe32(&extra[4 * i], masks[i]);
	bmp.insert(bmp.begin() + 54, extra.begin(), extra.end());
	WriteLe32(&bmp[2], (uint32_t)bmp.size());
	WriteLe32(&bmp[10], ReadLe32(&bmp[10]) + (uint32_t)nGrow);
	WriteLe32(&bmp[14], nHeader);
	WriteLe32(&bmp[30], BI_BITFIELDS);
	return bmp;
}

constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;

// A run-length coded picture of 8 or 4 bits: the header and colour table of
// MakeBmp, then the codes in place of the rows.
std::vector<uint8_t> MakeRle(int w, int h, int bpp, const std::vector<uint8_t>& codes)
{
	std::vector<uint8_t> bmp = MakeBmp(w, h, bpp, [](int, int) { return 0u; });
	bmp.resize(ReadLe32(&bmp[10]));
	bmp.insert(bmp.end(), codes.begin(), codes.end());
	WriteLe32(&bmp[2], (uint32_t)bmp.size());
	WriteLe32(&bmp[30], bpp == 8 ? BI_RLE8 : BI_RLE4);
	WriteLe32(&bmp[34], (uint32_t)codes.size());
	return bmp;
}

PlatformPicture Decoded(const std::vector<uint8_t>& bmp)
{
	PlatformPicture picture;
	EXPECT_TRUE(PlatformDecodeBmp(bmp.data(), bmp.size(), &picture));
	return picture;
}

// Each masked channel is scaled to 8 bits, rounded; a missing mask reads 0.
TEST(BmpDecode, MaskedPixelsScaleEachChannelToEightBits)
{
	const uint32_t words[] = {0xF800, 0x07E0, 0x001F, 0x8410};  // 565: red, green, blue, half grey
	const auto pixel = [&](int x, int) { return words[x]; };
	const struct {
		const char* pWhat;
		std::vector<uint8_t> bmp;
		uint32_t expect[4];
	} cases[] = {
		{"no masks: 555", MakeBmp(4, 1, 16, pixel), {0xF70000, 0x08FF00, 0x0000FF, 0x080084}},
		{"565 after the header", WithMasks(MakeBmp(4, 1, 16, pixel), {0xF800, 0x07E0, 0x001F}),
			{0xFF0000, 0x00FF00, 0x0000FF, 0x848284}},
		{"565 in a header of 56", WithMasks(MakeBmp(4, 1, 16, pixel), {0xF800, 0x07E0, 0x001F}, 56),
			{0xFF0000, 0x00FF00, 0x0000FF, 0x848284}},
		{"no blue mask", WithMasks(MakeBmp(4, 1, 16, pixel), {0xF800, 0x07E0, 0}, 108),
			{0xFF0000, 0x00FF00, 0x000000, 0x848200}},
		{"32 bits, channels swapped", WithMasks(MakeBmp(4, 1, 32, pixel), {0xFF, 0xFF00, 0xFF0000}, 108),
			{0x00F800, 0xE00700, 0x1F0000, 0x108400}},
	};
	for (const auto& c : cases) {
		const PlatformPicture picture = Decoded(c.bmp);
		ASSERT_EQ(picture.pixels.size(), 4u) << c.pWhat;
		for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.pixels[x], c.expect[x]) << c.pWhat << " x " << x;
	}
}

// The codes start at the bottom row; pixels that no code reaches are 0.
TEST(BmpDecode, RunLengthCodesFillRowsFromTheBottom)
{
	const struct {
		const char* pWhat;
		std::vector<uint8_t> bmp;
		std::vector<uint8_t> expect;
	} cases[] = {
		{"RLE8 runs, a skip and an early end",
			MakeRle(4, 3, 8, {2, 5, 0, 2, 1, 1, 1, 7, 0, 1}), {0, 0, 0, 0, 0, 0, 0, 7, 5, 5, 0, 0}},
		{"RLE8 odd absolute run, its pad, a row end", MakeRle(4, 2, 8, {0, 3, 1, 2, 3, 0, 0, 0, 4, 9, 0, 1}),
			{9, 9, 9, 9, 1, 2, 3, 0}},
		{"RLE4 alternating run and absolute run", MakeRle(5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}),
			{3, 4, 5, 0, 0, 1, 2, 1, 2, 1}},
	};
	for (const auto& c : cases) {
		const PlatformPicture picture = Decoded(c.bmp);
		EXPECT_EQ(picture.indices, c.expect) << c.pWhat;
		EXPECT_EQ(picture.nColors, c.pWhat[3] == '8' ? 256 : 16) << c.pWhat;
	}
}

// The files ImageMagick writes for a paletted picture (RLE8 unless told
// otherwise) and a file of RLE4 codes decode to the pixels of their
// uncompressed twins.
TEST(BmpDecode, RunLengthCodedFilesDecodeAsTheirUncompressedTwins)
{
	const auto load = [](const char* pName) {
		PlatformPicture picture;
		EXPECT_TRUE(PlatformLoadBmpFile(SampleFile("bmp", pName).c_str(), &picture)) << pName;
		return picture;
	};
	for (const auto& [pCoded, pPlain] : {std::pair{"magick_rle8.bmp", "magick_8bit.bmp"}, {"rle4.bmp", "netpbm_4bit.bmp"}}) {
		const PlatformPicture coded = load(pCoded);
		const PlatformPicture plain = load(pPlain);
		EXPECT_EQ(coded.nBpp, plain.nBpp) << pCoded;
		EXPECT_EQ(coded.nWidth, 16) << pCoded;
		EXPECT_EQ(coded.nHeight, 8) << pCoded;
		EXPECT_EQ(coded.indices, plain.indices) << pCoded;
		EXPECT_EQ(coded.nColors, plain.nColors) << pCoded;
		EXPECT_EQ(std::memcmp(coded.aPalette, plain.aPalette, sizeof(coded.aPalette)), 0) << pCoded;
		const uint8_t* pTopLeft = coded.aPalette[coded.indices[0]];
		EXPECT_EQ(pTopLeft[0] << 16 | pTopLeft[1] << 8 | pTopLeft[2], 0x00FF00) << pCoded;  // the key green
	}
}

TEST(BmpDecode, NegativeHeightStoresRowsTopDown)
{
	std::vector<uint8_t> bmp = MakeBmp(2, 3, 8, [](int x, int y) { return (uint32_t)(10 * y + x); });
	WriteLe32(&bmp[22], (uint32_t)-3);
	const PlatformPicture picture = Decoded(bmp);
	EXPECT_EQ(picture.nHeight, 3);
	// The file's first row, the bottom one when the height is positive, is now the top.
	EXPECT_EQ(picture.indices, (std::vector<uint8_t>{20, 21, 10, 11, 0, 1}));
}

// A count of colours beyond the depth's reads as the full table.
TEST(BmpDecode, ColourCountBeyondTheDepthReadsTheFullTable)
{
	std::vector<uint8_t> bmp = MakeBmp(8, 1, 4, [](int x, int) { return (uint32_t)x; });
	WriteLe32(&bmp[46], 17);
	const PlatformPicture picture = Decoded(bmp);
	EXPECT_EQ(picture.nColors, 16);
	EXPECT_EQ(picture.aPalette[15][2], 15);  // red of entry 15
}

TEST(BmpDecode, RefusesWhatItCannotReadAndLeavesThePicture)
{
	const std::vector<uint8_t> good = MakeBmp(4, 2, 16, [](int, int) { return 0x7FFFu; });
	const auto with = [&](size_t nAt, uint32_t v, int nBytes = 4) {
		std::vector<uint8_t> bmp = good;
		if (nBytes == 2) WriteLe16(&bmp[nAt], v);
		else WriteLe32(&bmp[nAt], v);
		return bmp;
	};
	std::vector<uint8_t> masksCut = WithMasks(good, {0xF800, 0x07E0, 0x001F});
	masksCut.resize(60);
	const struct {
		const char* pWhat;
		std::vector<uint8_t> bmp;
	} cases[] = {
		{"shorter than the headers", std::vector<uint8_t>(good.begin(), good.begin() + 53)},
		{"header of 12 bytes", with(14, 12)},
		{"header past the end", with(14, (uint32_t)good.size() - 13)},
		{"no width", with(18, 0)},
		{"negative width", with(18, (uint32_t)-4)},
		{"too wide", with(18, 16385)},
		{"too high top-down", with(22, (uint32_t)-16385)},
		{"2 bits", with(28, 2, 2)},
		{"run-length coded", with(30, 1)},
		{"RLE8 at 4 bits", [] {
			std::vector<uint8_t> bmp = MakeRle(4, 2, 4, {0, 1});
			WriteLe32(&bmp[30], BI_RLE8);
			return bmp;
		}()},
		{"RLE4 at 8 bits", [] {
			std::vector<uint8_t> bmp = MakeRle(4, 2, 8, {0, 1});
			WriteLe32(&bmp[30], BI_RLE4);
			return bmp;
		}()},
		{"run-length coded top-down", [] {
			std::vector<uint8_t> bmp = MakeRle(4, 2, 8, {0, 1});
			WriteLe32(&bmp[22], (uint32_t)-2);
			return bmp;
		}()},
		{"RLE8 codes cut inside a run", MakeRle(4, 2, 8, {0, 4, 1, 2})},
		{"RLE8 larger than the decoder takes", [] {
			std::vector<uint8_t> bmp = MakeRle(4, 2, 8, {0, 1});
			WriteLe32(&bmp[18], 16384);
			WriteLe32(&bmp[22], 16384);
			return bmp;
		}()},
		{"masks at 24 bits", WithMasks(with(28, 24, 2), {0xFF0000, 0xFF00, 0xFF})},
		{"masks past the end", masksCut},
		{"pixels past the end", with(10, 55)},
		{"pixel offset past the end", with(10, 0x7FFFFFFF)},
	};
	for (const auto& c : cases) {
		PlatformPicture picture;
		picture.nWidth = 99;
		EXPECT_FALSE(PlatformDecodeBmp(c.bmp.data(), c.bmp.size(), &picture)) << c.pWhat;
		EXPECT_EQ(picture.nWidth, 99) << c.pWhat;
	}
}

}  // namespace
