#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "libimgp/image.h"
#include "tests/kerneltest.h"

// The key colour, and a key no pixel has.
constexpr uint32_t KEY = 0x0000FF00;
constexpr uint32_t NO_KEY = 0xFFFFFFFF;

// Images live in GLOBAL's pool of a fresh kernel.
class ImageTest : public KernelTest {
public:
	static uint32_t& At(const CImage32& img, int x, int y) { return ((uint32_t*)img.GetLine((uint32_t)y))[x]; }
	static void Fill(CImage32& img, uint32_t c)
	{
		for (uint32_t i = 0; i < img.GetPixelNum(); ++i) ((uint32_t*)img.GetBits())[i] = c;
	}
	// Pixel (x, y) becomes nBase + y * 256 + x, so every pixel differs.
	static void Number(CImage32& img, uint32_t nBase)
	{
		for (uint32_t y = 0; y < img.GetHeight(); ++y)
			for (int x = 0; x < img.GetWidth(); ++x) At(img, x, (int)y) = nBase + y * 256 + (uint32_t)x;
	}
	static std::vector<uint32_t> Pixels(const CImage32& img)
	{
		const uint32_t* p = (const uint32_t*)img.GetBits();
		return std::vector<uint32_t>(p, p + img.GetPixelNum());
	}
	typedef std::function<int(CImage32&, const CImage32&)> BltCall;
	struct PixelCase {
		const char* name;
		BltCall blt;
		uint32_t s, d, expected;
	};
	// Each case draws its source pixel over its destination pixel, 1x1 images.
	static void ExpectPixelRules(std::initializer_list<PixelCase> cases)
	{
		CImage32 dst, src;
		ASSERT_EQ(dst.Create(1, 1), 1);
		ASSERT_EQ(src.Create(1, 1), 1);
		for (const PixelCase& c : cases) {
			At(src, 0, 0) = c.s;
			At(dst, 0, 0) = c.d;
			EXPECT_EQ(c.blt(dst, src), 1) << c.name;
			EXPECT_EQ(At(dst, 0, 0), c.expected) << c.name << std::hex << " got 0x" << At(dst, 0, 0);
		}
	}
	static uint32_t PoolUsed()
	{
		uint32_t nUsed = 0, nFree = 0;
		GOS.GetContext()->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}
};

// A numbered W x H source and a destination of the same size holding BACK,
// for the filters and effects that read one image and write the other.
template <int W, int H>
class ImagePairTest : public ImageTest {
public:
	static constexpr uint32_t BACK = 0x77;

protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		ASSERT_EQ(dst.Create(W, H), 1);
		ASSERT_EQ(src.Create(W, H), 1);
		Number(src, 0x100000);
		Fill(dst, BACK);
	}
	uint32_t Src(int x, int y) const { return At(src, x, y); }
	// The source pixel, or other past its edge.
	uint32_t SrcOr(int x, int y, uint32_t other) const
	{
		return x >= 0 && y >= 0 && x < W && y < H ? At(src, x, y) : other;
	}
	void ExpectImage(const std::function<uint32_t(int, int)>& fExpected, const char* pWhat) const
	{
		for (int y = 0; y < H; ++y)
			for (int x = 0; x < W; ++x) ASSERT_EQ(At(dst, x, y), fExpected(x, y)) << pWhat << ": " << x << "," << y;
	}
	CImage32 dst, src;
};

// The background colour of ImagePairTest's pictures.
constexpr uint32_t BACK = ImagePairTest<1, 1>::BACK;
