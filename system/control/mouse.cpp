/*
 * Turns the platform cursor and two mouse buttons into a state in logical pixels. Update reads
 * both, steps each button from its last state and compares the result with the copy kept by the
 * previous call. ReadCursor serves Update and GetMove alike and moves the current point into the
 * previous one, so both share that pair of points.
 */
#include "system/control/mouse.h"

#include "platform/keystate.h"
#include "platform/mouse.h"

CMouse gMouse;

namespace {

uint32_t NextButtonState(bool bDown, uint32_t nState)
{
	if (!bDown) return MOUSE_UP;
	// Three calls in a row with the button down give 1, 2, 2.
	return nState == MOUSE_PRESSED || nState == MOUSE_HELD ? MOUSE_HELD : MOUSE_PRESSED;
}

// bChanged is left out, being the result of this comparison.
bool IsSameState(const CMouseState& a, const CMouseState& b)
{
	return a.nX == b.nX && a.nY == b.nY && a.nLeft == b.nLeft && a.nRight == b.nRight;
}

}  // namespace

CMouse::CMouse()
	: pWindow_(nullptr), fWidth_(0), fHeight_(0), nX_(0), nY_(0), nPrevX_(0), nPrevY_(0), cState_{}, cPrevState_{}
{
}

void CMouse::Init(void* pWindow, float fWidth, float fHeight)
{
	pWindow_ = pWindow;
	fWidth_ = fWidth;
	fHeight_ = fHeight;
}

void CMouse::ReadCursor(int32_t& nX, int32_t& nY, uint32_t& nLeft, uint32_t& nRight)
{
	nPrevX_ = nX_;
	nPrevY_ = nY_;
	PlatformCursor cursor;
	PlatformReadCursor(pWindow_, &cursor);
	if (cursor.nClientW > 0 && cursor.nClientH > 0) {
		// With a client 1280 wide and a logical width of 640, x = 301 becomes 150: the fraction is
		// cut.
		nX_ = (int32_t)((float)cursor.nX * (fWidth_ / (float)cursor.nClientW));
		nY_ = (int32_t)((float)cursor.nY * (fHeight_ / (float)cursor.nClientH));
	}
	nX = nX_;
	nY = nY_;
	nLeft = PlatformIsKeyDown(VKEY_LBUTTON) ? 1 : 0;
	nRight = PlatformIsKeyDown(VKEY_RBUTTON) ? 1 : 0;
}

void CMouse::Update()
{
	uint32_t nLeft = 0;
	uint32_t nRight = 0;
	ReadCursor(cState_.nX, cState_.nY, nLeft, nRight);
	cState_.nLeft = NextButtonState(nLeft != 0, cState_.nLeft);
	cState_.nRight = NextButtonState(nRight != 0, cState_.nRight);
	// The step from pressed to held also counts as a change.
	cState_.bChanged = IsSameState(cState_, cPrevState_) ? 0 : 1;
	cPrevState_ = cState_;
}

void CMouse::SetCursor(int32_t nX, int32_t nY)
{
	nPrevX_ = nX;
	nPrevY_ = nY;
	PlatformMoveCursor(pWindow_, nX, nY);
}

void CMouse::RestoreCursor()
{
	SetCursor(nPrevX_, nPrevY_);
}

void CMouse::GetMove(int32_t& nDx, int32_t& nDy, uint32_t& nLeft, uint32_t& nRight)
{
	int32_t nX = 0;
	int32_t nY = 0;
	ReadCursor(nX, nY, nLeft, nRight);
	nDx = nX - nPrevX_;
	nDy = nY - nPrevY_;
}
