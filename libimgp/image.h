#pragma once

#include <cstdint>

// Left, top, right, bottom; right and bottom are exclusive.
struct CImgRect {
	int32_t left;
	int32_t top;
	int32_t right;
	int32_t bottom;
};

// A raster in the current process's pool: pixels, size, depth and row offsets.
// Rows follow each other without gaps; the line table has height + 1 entries,
// the last being the size of the pixel block. The destructors free nothing.
class CImage {
public:
	CImage();
	virtual ~CImage() {}
	CImage(const CImage&) = delete;
	CImage& operator=(const CImage&) = delete;

	// 1 and a zero-filled image; 0 and nothing changed for a depth other than
	// 8, 16, 24 or 32, a negative width or a missing block. Old blocks stay.
	int Create(int32_t nWidth, uint32_t nHeight, uint32_t nBpp);
	// Frees both blocks to the current process's pool; the image is empty again.
	void Release();

	int32_t GetWidth() const { return nWidth_; }
	uint32_t GetHeight() const { return nHeight_; }
	uint8_t* GetBits() const { return pBits_; }
	uint32_t GetBpp() const { return nBpp_; }
	int32_t GetPitch() const { return nPitch_; }
	uint32_t GetSize() const;
	// Null past the image; the line of the height is the end of the block.
	uint8_t* GetLine(uint32_t y) const;
	uint8_t* GetPixelAddress(uint32_t x, uint32_t y) const;
	void Clear();

	// Clips the destination point and the source rectangle against this image
	// and the source; 0 when nothing may be drawn.
	int ClipBlt(int32_t* pX, int32_t* pY, const CImage* pSrc, CImgRect* pRect) const;

protected:
	// Empty again: no blocks, no size. What held the pixels is the caller's.
	void ForgetPixels();

	void* pRaw_;  // as the pool returned it
	uint8_t* pBits_;  // pRaw_ rounded up to 8 bytes
	int32_t nWidth_;
	uint32_t nHeight_;
	uint32_t nBpp_;
	int32_t nPitch_;
	uint32_t* pLineTable_;
};

// An image of one depth that keeps its pixel count: whole-image filters walk
// the pixels as one run.
template <uint32_t BPP>
class CImageOfDepth : public CImage {
public:
	int Create(int32_t nWidth, uint32_t nHeight)
	{
		if (!CImage::Create(nWidth, nHeight, BPP)) return 0;
		nPixelNum_ = GetSize() / (BPP / 8);
		return 1;
	}
	void Release()
	{
		CImage::Release();
		nPixelNum_ = 0;
	}
	uint32_t GetPixelNum() const { return nPixelNum_; }

private:
	uint32_t nPixelNum_ = 0;
};

class CImage8 : public CImageOfDepth<8> {};
class CImage16 : public CImageOfDepth<16> {};

// The key colour of every sprite picture, texture and the text image.
constexpr uint32_t SPRITE_KEY = 0x0000FF00;

// 0x00RRGGBB pixels. Region blits take the destination point, the source, the
// source rectangle, their own arguments and a key: a source pixel whose whole
// word equals the key is keyed (0x0000FF00 for sprites, 0xFFFFFFFF for none).
// They return 1 when the clipping let them draw, else 0.
class CImage32 : public CImageOfDepth<32> {
public:
	// Keyed pixels are skipped.
	int BltKey(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltTint(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t color, uint32_t key);
	int BltTintAlpha(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, uint32_t color, uint32_t alpha, uint32_t key);
	int BltAlpha(int32_t x, int32_t y, const CImage32* pSrc, uint32_t alpha, int32_t left, int32_t top, int32_t right,
		int32_t bottom, uint32_t key);
	int BltAdd(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltSub(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltFlip(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		int bMirrorX, int bMirrorY, uint32_t key);
	int BltHalf(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltAlphaRGB(int32_t x, int32_t y, const CImage32* pSrc, uint32_t alphaR, uint32_t alphaG, uint32_t alphaB,
		int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t key);

	// Tone changes: keyed pixels are copied unchanged.
	int BltSepia(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltNegate(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltGrey(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t key);
	int BltGreyWeighted(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, uint32_t key);
	int BltThreshold(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, uint32_t threshold, uint32_t key);
	int BltNoise(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t n, uint32_t key);
	int BltScatter(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, uint32_t radius, uint32_t key);

	// Resampling blits: they take a key but test none.
	int BltMosaic(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		uint32_t blockW, uint32_t blockH, uint32_t key);
	int BltScroll(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		int32_t dx, int32_t dy, uint32_t key);
	int BltWaveH(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		float amplitude, float frequency, float phase, uint32_t key);
	int BltWaveV(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right, int32_t bottom,
		float amplitude, float frequency, float phase, uint32_t key);
	int BltMotionBlur(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, int32_t amount, uint32_t step, uint32_t key);
	int BltRotoZoom(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, int32_t u, int32_t v, float angle, float zoom, uint32_t key);
	int BltDisplace(int32_t x, int32_t y, const CImage32* pSrc, int32_t left, int32_t top, int32_t right,
		int32_t bottom, const CImage8* pMap, int32_t mapX, int32_t mapY, int32_t shift, uint32_t key);

	// Pixels of the rectangle, cut to this image, become grey noise k * 0x010101.
	void FillNoiseRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t n);
};
