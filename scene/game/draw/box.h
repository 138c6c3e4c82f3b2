#pragma once

#include <cstdint>

class CMapQuad;
class CScreenQuad;

// Rectangle outlines drawn as a quad on layer 0 from the box picture of
// texture bank 0 (192, 0 to 256, 48), as a frame: its edges keep every
// pixel at any size of box.

// In screen pixels: the editor's cursor and selection.
struct CScreenBox {
	CScreenQuad* pQuad;

	// A visible box in the current process.
	void Create(int16_t x, int16_t y, int16_t w, int16_t h);
	void SetRect(int16_t x, int16_t y, int16_t w, int16_t h);
	void SetCorners(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
	void Show();
	void Hide();
};

// In map pixels: outlines of hit and trigger rectangles, shown with EDITVISIBLE.
struct CMapBox {
	CMapQuad* pQuad;

	// A hidden box in the current process, by corners or by position and size.
	void Create(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
	void CreateRect(int16_t x, int16_t y, int16_t w, int16_t h);
	void SetRect(int16_t x, int16_t y, int16_t w, int16_t h);
	void Show();
	void Release();
};
