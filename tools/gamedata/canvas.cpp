/*
 * Draws shapes and text masks into an array of pixels and stores it as a BMP. The shapes and
 * PaintMask end in Put, which drops what lies outside, so they may hang over the edges. The
 * drawing code takes its values as plain numbers and never looks at bIndexed; only the constructor
 * and SaveCanvasBmp do.
 */
#include "tools/gamedata/canvas.h"

#include <cstdlib>

#include "libimgp/dibimage.h"
#include "platform/littleendian.h"

Canvas::Canvas(int nW, int nH, bool bIndexedPicture)
	: nWidth(nW), nHeight(nH), bIndexed(bIndexedPicture),
	  pixels((size_t)nW * nH, bIndexedPicture ? PICTURE_KEY_INDEX : PICTURE_KEY)
{
	// Makes the index that fills a new 8-bit picture show as the key colour. The other entries
	// stay 0 until someone sets them.
	palette[PICTURE_KEY_INDEX] = PICTURE_KEY;
}

void Canvas::Put(int x, int y, uint32_t v)
{
	if (x >= 0 && y >= 0 && x < nWidth && y < nHeight) pixels[(size_t)y * nWidth + x] = v;
}

void Canvas::Fill(int x, int y, int w, int h, uint32_t v)
{
	for (int j = 0; j < h; ++j)
		for (int i = 0; i < w; ++i) Put(x + i, y + j, v);
}

// Each channel moves nNum of nDen parts from a to b, and adding nDen / 2 rounds to the nearest.
// From 0 to 255 at 1 of 2 gives (255 + 1) / 2 = 128. nDen must not be 0.
uint32_t MixColour(uint32_t a, uint32_t b, int nNum, int nDen)
{
	uint32_t out = 0;
	for (int shift = 0; shift < 24; shift += 8) {
		const int ca = (int)(a >> shift & 0xFF), cb = (int)(b >> shift & 0xFF);
		out |= (uint32_t)((ca * (nDen - nNum) + cb * nNum + nDen / 2) / nDen) << shift;
	}
	return out;
}

void Canvas::Gradient(int x, int y, int w, int h, uint32_t nTop, uint32_t nBottom)
{
	// Dividing by h - 1 puts nBottom exactly on the last row; a single row would divide by 0, so
	// it takes nTop.
	for (int j = 0; j < h; ++j) Fill(x, y + j, w, 1, h > 1 ? MixColour(nTop, nBottom, j, h - 1) : nTop);
}

void Canvas::Frame(int x, int y, int w, int h, uint32_t v, int nThickness)
{
	Fill(x, y, w, nThickness, v);
	Fill(x, y + h - nThickness, w, nThickness, v);
	Fill(x, y, nThickness, h, v);
	Fill(x + w - nThickness, y, nThickness, h, v);
}

void Canvas::Line(int x1, int y1, int x2, int y2, uint32_t v)
{
	// Bresenham's line with dy kept negative, so one error term serves all directions. From 0,0 to
	// 2,1 it sets 0,0, then 1,1, then 2,1; both ends are drawn.
	const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
	const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
	int err = dx + dy;
	for (;;) {
		Put(x1, y1, v);
		if (x1 == x2 && y1 == y2) return;
		const int e2 = 2 * err;
		if (e2 >= dy) err += dy, x1 += sx;
		if (e2 <= dx) err += dx, y1 += sy;
	}
}

void Canvas::Disc(int cx, int cy, int r, uint32_t v)
{
	// The extra r in the limit rounds small discs out: with r = 1 the limit is 2, so the corners
	// count and the disc is a full 3x3 square.
	for (int j = -r; j <= r; ++j)
		for (int i = -r; i <= r; ++i)
			if (i * i + j * j <= r * r + r) Put(cx + i, cy + j, v);
}

bool Mask::At(int x, int y) const
{
	return x >= 0 && y >= 0 && x < nWidth && y < nHeight && bits[(size_t)y * nWidth + x];
}

Mask Mask::Grown() const
{
	// The result has a border of one pixel on each side, so its x, y is x - 1, y - 1 here. To lie
	// around the original it must be painted one pixel further left and up.
	Mask out;
	out.nWidth = nWidth + 2;
	out.nHeight = nHeight + 2;
	out.bits.assign((size_t)out.nWidth * out.nHeight, 0);
	for (int y = 0; y < out.nHeight; ++y)
		for (int x = 0; x < out.nWidth; ++x)
			for (int j = -1; j <= 1; ++j)
				for (int i = -1; i <= 1; ++i)
					if (At(x - 1 + i, y - 1 + j)) out.bits[(size_t)y * out.nWidth + x] = 1;
	return out;
}

void PaintMask(Canvas* pCanvas, const Mask& mask, int x, int y, uint32_t v, const uint32_t* pBottom)
{
	for (int j = 0; j < mask.nHeight; ++j) {
		const uint32_t c = pBottom && mask.nHeight > 1 ? MixColour(v, *pBottom, j, mask.nHeight - 1) : v;
		for (int i = 0; i < mask.nWidth; ++i)
			if (mask.At(i, j)) pCanvas->Put(x + i, y + j, c);
	}
}

bool SaveCanvasBmp(const Canvas& canvas, const std::string& path)
{
	CDibImage image;
	if (!image.Create(canvas.nWidth, (uint32_t)canvas.nHeight, canvas.bIndexed ? 8 : 32)) return false;
	for (int y = 0; y < canvas.nHeight; ++y) {
		uint8_t* pRow = image.GetLine((uint32_t)y);
		for (int x = 0; x < canvas.nWidth; ++x) {
			if (canvas.bIndexed) pRow[x] = (uint8_t)canvas.At(x, y);
			else reinterpret_cast<uint32_t*>(pRow)[x] = canvas.At(x, y);
		}
	}
	if (canvas.bIndexed) {
		uint8_t* pPalette = image.GetPalette();
		for (int i = 0; i < 256; ++i) WriteLe32(pPalette + 4 * i, canvas.palette[i]);  // B, G, R, 0
	}
	return image.SaveBmp(path.c_str()) == 1;
}
