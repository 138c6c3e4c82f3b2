#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int PICTURE_SZ = 256;             // every picture is this wide and high
constexpr uint32_t PICTURE_KEY = 0x00FF00;  // where nothing is drawn
constexpr uint8_t PICTURE_KEY_INDEX = 0;    // the key's palette entry in 8-bit pictures

// Pixels being drawn: 0x00RRGGBB colours, or palette indices when the
// picture has 8 bits. Every write is clipped.
struct Canvas {
	Canvas(int nW, int nH, bool bIndexed);

	int nWidth;
	int nHeight;
	bool bIndexed;
	std::vector<uint32_t> pixels;
	std::array<uint32_t, 256> palette{};  // 0x00RRGGBB; entry 0 the key

	uint32_t At(int x, int y) const { return pixels[(size_t)y * nWidth + x]; }
	void Put(int x, int y, uint32_t v);
	void Fill(int x, int y, int w, int h, uint32_t v);
	// A colour for every row from top to bottom, mixed in between.
	void Gradient(int x, int y, int w, int h, uint32_t nTop, uint32_t nBottom);
	void Frame(int x, int y, int w, int h, uint32_t v, int nThickness);
	void Line(int x1, int y1, int x2, int y2, uint32_t v);
	void Disc(int cx, int cy, int r, uint32_t v);
};

// A shape of set pixels, for text and its outline and shadow.
struct Mask {
	int nWidth = 0;
	int nHeight = 0;
	std::vector<uint8_t> bits;

	bool At(int x, int y) const;
	// The set pixels and every pixel next to one, diagonals too.
	Mask Grown() const;
};

// Every set pixel of the mask, placed at x, y, takes the colour; with a
// second colour the rows run from the first to the second.
void PaintMask(Canvas* pCanvas, const Mask& mask, int x, int y, uint32_t v, const uint32_t* pBottom = nullptr);

uint32_t MixColour(uint32_t a, uint32_t b, int nNum, int nDen);

// A 256x256 canvas as a BMP file: 32 bits, or 8 bits with the palette.
// False when the file cannot be written.
bool SaveCanvasBmp(const Canvas& canvas, const std::string& path);
