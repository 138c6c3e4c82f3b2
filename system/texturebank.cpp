#include "system/texturebank.h"

#include <cstring>

#include "libimgp/copypixels.h"
#include "libimgp/dibimage.h"
#include "libimgp/image.h"

namespace {

CDibImage gTextImage;
CImage32 gTextures[TEXTURE_BANK_MAX];
CDibImage gLoadImage8;
CImage8 gTextures8[TEXTURE8_BANK_MAX];
uint32_t gPalettes8[TEXTURE8_BANK_MAX][PALETTE8_SIZE];

bool IsBank(int nBank, int nMax)
{
	return nBank >= 0 && nBank < nMax;
}

}  // namespace

void InitTextureBanks()
{
	gTextImage.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ, 32);
	for (CImage32& bank : gTextures) bank.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ);
	gLoadImage8.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ, 8);
	for (CImage8& bank : gTextures8) bank.Create(TEXTURE_BANK_SZ, TEXTURE_BANK_SZ);
	std::memset(gPalettes8, 0, sizeof(gPalettes8));
}

int LoadTexture(int nBank, const char* pName)
{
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
	return CopyPixels8(&gLoadImage8, &gTextures8[nBank]);
}

CImage8* GetTexture8(int nBank)
{
	return &gTextures8[IsBank(nBank, TEXTURE8_BANK_MAX) ? nBank : 0];
}

uint32_t* GetPalette8(int nBank)
{
	return gPalettes8[IsBank(nBank, TEXTURE8_BANK_MAX) ? nBank : 0];
}

CDibImage* GetTextImage()
{
	return &gTextImage;
}
