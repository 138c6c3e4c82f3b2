/*
 * Keeps one 32-bit and one 16-bit image between calls and remakes one only when the width or
 * height asked differs from its own. The getters share Sized, and a pointer they return stays the
 * same across calls.
 */
#include "libimgp/scrolltemp.h"

#include "libimgp/image.h"
#include "system/gos.h"

namespace {

// An image whose blocks can be disowned when their pool starts again.
template <class IMG>
class CTemporary : public IMG {
public:
	using CImage::ForgetPixels;
};

CTemporary<CImage32> gScrollTemp32;
CTemporary<CImage16> gScrollTemp16;

template <class IMG>
IMG* Sized(CTemporary<IMG>& temp, int32_t nWidth, uint32_t nHeight)
{
	if (temp.GetWidth() != nWidth || temp.GetHeight() != nHeight) {
		// The blocks outlive this call, so they come from the global pool.
		CContextScope scope(GosGetGlobal());
		temp.Release();
		temp.Create(nWidth, nHeight);
	}
	return &temp;
}

}  // namespace

CImage32* ScrollTemporary32(int32_t nWidth, uint32_t nHeight)
{
	return Sized(gScrollTemp32, nWidth, nHeight);
}

CImage16* ScrollTemporary16(int32_t nWidth, uint32_t nHeight)
{
	return Sized(gScrollTemp16, nWidth, nHeight);
}

void ForgetScrollTemporaries()
{
	gScrollTemp32.ForgetPixels();
	gScrollTemp16.ForgetPixels();
}
