#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "libimgp/image.h"
#include "tests/kerneltest.h"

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
