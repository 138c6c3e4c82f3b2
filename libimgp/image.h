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
	uint8_t* GetLine(uint32_t y) const
	{
		if (y > nHeight_ || pLineTable_ == nullptr) return nullptr;
		return pBits_ + pLineTable_[y];
	}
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

// Whole-image filters are operations of the destination with the source as
// their first argument. Unless said otherwise both must have the same size,
// else a filter writes nothing and returns 0; it returns 1 when it wrote.

class CImage8 : public CImageOfDepth<8> {
public:
	int Copy(const CImage8* pSrc);
	// (up + left + right + down) >> 2, a neighbour past the edge replaced by
	// the pixel itself. The source must be another image.
	int Smooth(const CImage8* pSrc);
	int Brightness(const CImage8* pSrc, int16_t amount);
};

// x1r5g5b5 pixels; the filters work on the 5-bit channels.
class CImage16 : public CImageOfDepth<16> {
public:
	int Copy(const CImage16* pSrc);
	int Fill(uint16_t color);
	// k << 10 | k << 5 | k with k = GetRandom() % (n + 1).
	int Noise(uint8_t n);
	int Negate(const CImage16* pSrc);
	int Grey(const CImage16* pSrc);
	int Brightness(const CImage16* pSrc, int16_t amount);
	// A block size of 0 writes nothing.
	int Mosaic(const CImage16* pSrc, uint16_t blockW, uint16_t blockH);
	int MotionBlur(const CImage16* pSrc, int8_t amount, uint8_t step);
	int Scatter(const CImage16* pSrc, int32_t radius);
	int Scroll(const CImage16* pSrc, int32_t dx, int32_t dy);
	int WaveH(const CImage16* pSrc, int32_t amplitude, int32_t cycles);
	int WaveV(const CImage16* pSrc, int32_t amplitude, int32_t cycles);
	int RotoZoom(int32_t cx, int32_t cy, const CImage16* pSrc, int32_t u, int32_t v, float angle, float zoom,
		int bMask);
};

class CImgPalette;

// The key colour of every sprite picture, texture and the text image.
constexpr uint32_t SPRITE_KEY = 0x0000FF00;
// A key that no 0x00RRGGBB pixel matches: a region blit given it draws them all.
constexpr uint32_t BLT_NO_KEY = 0xFFFFFFFF;

// 0x00RRGGBB pixels. Region blits take the destination point, the source, the
// source rectangle, their own arguments and a key: a source pixel whose whole
// word equals the key is keyed (SPRITE_KEY for sprites, BLT_NO_KEY for none).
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

	// Whole-image filters of the screen effects.
	int Copy(const CImage32* pSrc);
	int Fill(uint32_t color);
	int Negate(const CImage32* pSrc);  // 0xFFFFFFFF - s
	int Grey(const CImage32* pSrc);  // (R + G + B) / 3 in every channel
	// Blocks take their top-left pixel; a block size of 0 copies and gives 0.
	int Mosaic(const CImage32* pSrc, uint16_t blockW, uint16_t blockH);
	// Each pixel from a random neighbour within the radius, held inside.
	int Scatter(const CImage32* pSrc, int32_t radius);
	// Horizontal smear over |amount| taps; an amount of 0 copies.
	int MotionBlur(const CImage32* pSrc, int8_t amount, uint8_t step);
	int Brightness(const CImage32* pSrc, int16_t amount);
	// Each pixel brightened by GetRandom() % (n + 1).
	int AddNoise(const CImage32* pSrc, uint8_t n);
	// d(x, y) = s((x + dx) mod W, (y + dy) mod H), through a temporary.
	int Scroll(const CImage32* pSrc, int32_t dx, int32_t dy);
	// Rows (columns) shifted by a sine whose phase is the call count; what
	// is uncovered is black.
	int WaveH(const CImage32* pSrc, int32_t amplitude, int32_t cycles);
	int WaveV(const CImage32* pSrc, int32_t amplitude, int32_t cycles);
	static uint32_t GetWaveHCount();
	static uint32_t GetWaveVCount();
	// The centre (cx, cy) shows source (u, v), the source tiling the plane
	// (wrapped by a mask of its size - 1 when bMask); sizes are not compared.
	int RotoZoom(int32_t cx, int32_t cy, const CImage32* pSrc, int32_t u, int32_t v, float angle, float zoom,
		int bMask);

	void ClearAlpha();
	// Each index's palette colour, or the index as grey without a palette.
	int FromImage8(const CImage8* pSrc, const CImgPalette* pPalette);
	// The top byte from the 8-bit image, the colour kept.
	int SetAlpha8(const CImage8* pSrc);
	void FillNoise(uint8_t n);
	int Half(const CImage32* pSrc);
	int BlendConst(const CImage32* pSrc, uint8_t a);
	int BlendRGB(const CImage32* pSrc, uint8_t aR, uint8_t aG, uint8_t aB);
	int BlendSrcAlpha(const CImage32* pSrc);
	int AddImage(const CImage32* pSrc);
	int SubImage(const CImage32* pSrc);
	// Rows at multiples of 3 copied, the others at half brightness.
	int Scanlines(const CImage32* pSrc);
	int Flip(const CImage32* pSrc, int bMirrorX, int bMirrorY);
	// Shifted by the slopes of the map (same size); the last row and column
	// are not written.
	int Displace(const CImage32* pSrc, const CImage8* pMap, int32_t shift);
};

// After a fresh start of the kernel the temporaries of Scroll no longer own
// their blocks; the next Scroll creates them again.
void ForgetScrollTemporaries();
