/*
 * Holds the 32-bit and 8-bit texture banks. Bitmaps load into a shared staging image and are
 * copied from there to a bank. Each 8-bit bank also has a palette and a sheet that draws it, and
 * the sheet must be told when pixels or colours change.
 */
#include "system/texturebank.h"

#include <cstring>

#include "libimgp/copypixels.h"
#include "libimgp/dibimage.h"
#include "libimgp/image.h"
#include "libimgp/pal8sheet.h"

namespace {

CDibImage gTextImage;
CImage32 gTextures[TEXTURE_BANK_MAX];
CDibImage gLoadImage8;
CImage8 gTextures8[TEXTURE8_BANK_MAX];
uint32_t gPalettes8[TEXTURE8_BANK_MAX][PALETTE8_SIZE];
CPal8Sheet gSheets8[TEXTURE8_BANK_MAX];  // each 8-bit bank through its palette

bool IsBank(int nBank, int nMax)
{
	return nBank >= 0 && nBank < nMax;
}

// A bad number falls back to bank 0, so the accessors have a bank to return. The loaders refuse it
// instead, and so cannot overwrite bank 0 by mistake.
int Bank8(int nBank)
{
	return IsBank(nBank, TEXTURE8_BANK_MAX) ? nBank : 0;
}

}  // namespace

void InitTextureBanks()
{
	gTextImage.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ, 32);
	for (CImage32& bank : gTextures) bank.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ);
	gLoadImage8.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ, 8);
	for (CImage8& bank : gTextures8) bank.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ);
	std::memset(gPalettes8, 0, sizeof(gPalettes8));
	for (int n = 0; n < TEXTURE8_BANK_MAX; ++n) gSheets8[n].Create(&gTextures8[n], gPalettes8[n]);
}

int LoadTexture(int nBank, const char* pName)
{
	// Loads go through the image that GetTextImage hands out, so they can replace what was drawn
	// there.
	if (!IsBank(nBank, TEXTURE_BANK_MAX) || !gTextImage.LoadBmp(pName)) return 0;
	return CopyPixels32(&gTextImage, &gTextures[nBank]);
}

CImage32* GetTexture(int nBank)
{
	return &gTextures[IsBank(nBank, TEXTURE_BANK_MAX) ? nBank : 0];
}

int LoadTexture8(int nBank, const char* pName)
{
	if (!IsBank(nBank, TEXTURE8_BANK_MAX) || !gLoadImage8.LoadBmp(pName)) return 0;
	for (int i = 0; i < PALETTE8_SIZE; ++i) gPalettes8[nBank][i] = gLoadImage8.GetPaletteColor(i);
	gSheets8[nBank].PixelsChanged();
	return CopyPixels8(&gLoadImage8, &gTextures8[nBank]);
}

const CImage8* GetTexture8(int nBank)
{
	return &gTextures8[Bank8(nBank)];
}

const uint32_t* GetPalette8(int nBank)
{
	return gPalettes8[Bank8(nBank)];
}

// The sheet is notified here, before the caller writes. Fetch the pointer again for each round of
// edits, since writes through a kept one give no notice.
CImage8* EditTexture8(int nBank)
{
	gSheets8[Bank8(nBank)].PixelsChanged();
	return &gTextures8[Bank8(nBank)];
}

void SetPalette8Color(int nBank, uint8_t nIndex, uint32_t color)
{
	uint32_t& entry = gPalettes8[Bank8(nBank)][nIndex];
	// An unchanged colour returns early and spares the sheet a needless update.
	if (entry == color) return;
	entry = color;
	gSheets8[Bank8(nBank)].ColourChanged(nIndex);
}

int BltTexture8(CImage32* pDst, int32_t x, int32_t y, int nBank, int32_t srcX, int32_t srcY, int32_t nWidth,
	int32_t nHeight, Pal8Rule nRule)
{
	return gSheets8[Bank8(nBank)].Blt(pDst, x, y, srcX, srcY, nWidth, nHeight, nRule);
}

CDibImage* GetTextImage()
{
	return &gTextImage;
}
