/*
 * Draws through one static device context that wraps the text image's pixels. GosBeginText points
 * it at the image and hands it to the font; GosEndText empties it again before the finished image
 * is copied out.
 */
#include "system/gostext.h"

#include "libimgp/copypixels.h"
#include "libimgp/dibimage.h"
#include "libimgp/image.h"
#include "system/font/vxfont.h"
#include "system/texturebank.h"

namespace {

CDeviceContext gTextDc(nullptr, 0, 0, 0);

}  // namespace

void GosClearText()
{
	CDibImage* pText = GetTextImage();
	for (uint32_t y = 0; y < pText->GetHeight(); ++y) {
		uint32_t* pRow = reinterpret_cast<uint32_t*>(pText->GetLine(y));
		for (int32_t x = 0; x < pText->GetWidth(); ++x) pRow[x] = SPRITE_KEY;
	}
}

void GosBeginText()
{
	// Ends a pass still open, because the context the font was given is about to be overwritten.
	gGosFont.End();
	CDibImage* pText = GetTextImage();
	gTextDc = CDeviceContext(pText->GetBits(), pText->GetWidth(), (int32_t)pText->GetHeight(), pText->GetPitch());
	gGosFont.Begin(&gTextDc);
}

void GosDrawText(const char* pText, int x, int y)
{
	gGosFont.Draw(pText, x, y);
}

TextSize GosGetTextExtent(const char* pText)
{
	TextSize size{};
	gGosFont.GetTextExtent(&size, pText);
	return size;
}

void GosSetTextColor(uint32_t nColor)
{
	gGosFont.SetDcTextColor(nColor);
}

void GosEndText(int nBank)
{
	gGosFont.End();
	gTextDc = CDeviceContext(nullptr, 0, 0, 0);
	// Any bank number out of range, such as -1, ends the pass without a copy.
	if (nBank >= 0 && nBank < TEXTURE_BANK_MAX) CopyPixels32(GetTextImage(), GetTexture(nBank));
}
