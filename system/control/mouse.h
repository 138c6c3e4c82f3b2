#pragma once

#include <cstdint>

// Mouse button state: 0 up, 1 pressed in this frame, 2 held.
enum { MOUSE_UP, MOUSE_PRESSED, MOUSE_HELD };

struct CMouseState {
	uint8_t bChanged;  // 1 when anything differs from the previous state
	int32_t nX;        // logical pixels
	int32_t nY;
	uint32_t nLeft;
	uint32_t nRight;
};

// The mouse in logical screen pixels, read once per frame. While the client
// has no area the point stays where it was.
class CMouse {
public:
	CMouse();
	virtual ~CMouse() = default;

	void Init(void* pWindow, float fWidth, float fHeight);
	void Update();
	const CMouseState* GetState() const { return &cState_; }

	// Keeps (nX, nY) as the previous point and moves the cursor to that client point.
	void SetCursor(int32_t nX, int32_t nY);
	void RestoreCursor();
	void GetMove(int32_t& nDx, int32_t& nDy, uint32_t& nLeft, uint32_t& nRight);

private:
	void ReadCursor(int32_t& nX, int32_t& nY, uint32_t& nLeft, uint32_t& nRight);

	void* pWindow_;
	float fWidth_;
	float fHeight_;
	int32_t nX_;
	int32_t nY_;
	int32_t nPrevX_;
	int32_t nPrevY_;
	CMouseState cState_;
	CMouseState cPrevState_;
};

extern CMouse gMouse;
