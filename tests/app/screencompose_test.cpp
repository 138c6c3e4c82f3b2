#include <gtest/gtest.h>

#include "app/app.h"
#include "libimgp/dibimage.h"
#include "libimgp/image.h"
#include "platform/devicecontext.h"
#include "platform/window.h"
#include "system/font/vxfont.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/appwindow.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/spritevisitors.h"

namespace {

constexpr uint32_t BANK_KEY = 0x0000FF00;
constexpr uint32_t RED = 0x00FF0000;
constexpr uint32_t WHITE = 0x00FFFFFF;

// Draws screen sprites from one bank image with the key colour.
class CBankVisitor : public CIgnoreVisitor {
public:
	explicit CBankVisitor(CImage32* pBank) : pBank_(pBank) {}
	void DrawSprite(CSpritePrm* p) override
	{
		GetScreen()->BltKey(p->x, p->y, pBank_, p->u, p->v, p->u + p->w, p->v + p->h, BANK_KEY);
	}

private:
	CImage32* pBank_;
};

// A frame composed by the kernel from registered sprites, one of them text,
// presented into a real window (SDL's dummy driver unless one is chosen).
class ScreenComposeTest : public KernelTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(window.IsOpen());
		PlatformWindowShow();
		KernelTest::SetUp();
		ASSERT_EQ(GetPresentImage()->Create(160, 120, 32), 1);
	}
	static void AddSprite(int16_t x, int16_t y, uint16_t u, uint16_t v, uint16_t w, uint16_t h, int nLayer)
	{
		CScreenSprite* pSpr = GosGetGlobal()->cSpriteMgr.Create<CScreenSprite>();
		pSpr->cPrm.x = x;
		pSpr->cPrm.y = y;
		pSpr->cPrm.u = u;
		pSpr->cPrm.v = v;
		pSpr->cPrm.w = w;
		pSpr->cPrm.h = h;
		GosGetGlobal()->cSpriteMgr.Register(pSpr, nLayer);
	}
	static uint32_t Window(int x, int y)
	{
		SDL_Surface* pSurface = SDL_GetWindowSurface(CAppWindow::Handle());
		const uint8_t* p = static_cast<const uint8_t*>(pSurface->pixels) + y * pSurface->pitch + x * 4;
		Uint8 r, g, b;
		SDL_GetRGB(*reinterpret_cast<const uint32_t*>(p), pSurface->format, &r, &g, &b);
		return ((uint32_t)r << 16) | ((uint32_t)g << 8) | b;
	}

	CAppWindow window;
};

TEST_F(ScreenComposeTest, SpritesAndTextAppearStretchedTwice)
{
	// Bank: a 16x16 red square inside a key-coloured border at (0, 0), text at (0, 32).
	CImage32 bank;
	ASSERT_EQ(bank.Create(256, 256), 1);
	for (int y = 0; y < 256; ++y)
		for (int x = 0; x < 256; ++x) {
			const bool bSquare = y >= 4 && y < 12 && x >= 4 && x < 12;
			reinterpret_cast<uint32_t*>(bank.GetLine((uint32_t)y))[x] = bSquare ? RED : BANK_KEY;
		}
	CDibImage text;
	ASSERT_EQ(text.Create(256, 256, 32), 1);
	for (uint32_t i = 0; i < 256u * 256u; ++i) reinterpret_cast<uint32_t*>(text.GetBits())[i] = BANK_KEY;
	CDeviceContext dc(text.GetBits(), text.GetWidth(), (int32_t)text.GetHeight(), text.GetPitch());
	CGdiFont font;
	ASSERT_TRUE(font.Create("ＭＳ Ｐ明朝", 12, false, false));
	font.SetColor(0xFFFFFF);
	font.SetTransparent();
	font.Begin(&dc);
	font.Draw("ヴェルノア", 0, 0);
	font.End();
	font.Release();
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 80; ++x)
			reinterpret_cast<uint32_t*>(bank.GetLine((uint32_t)(32 + y)))[x] =
				reinterpret_cast<const uint32_t*>(text.GetLine((uint32_t)y))[x];

	AddSprite(20, 30, 0, 0, 16, 16, 5);
	AddSprite(40, 60, 0, 32, 80, 16, 15);
	CBankVisitor visitor(&bank);
	GosSetDrawVisitor(&visitor);

	AppDraw();

	// The square covers screen (24..31, 34..41), window (48..63, 68..83).
	EXPECT_EQ(Window(48, 68), RED);
	EXPECT_EQ(Window(63, 83), RED);
	EXPECT_EQ(Window(47, 68), 0u);  // the key colour is never drawn
	EXPECT_EQ(Window(64, 84), 0u);
	// Text: only white and black, white at whole 2x2 blocks.
	int nWhite = 0;
	for (int y = 120; y < 152; ++y)
		for (int x = 80; x < 240; ++x) {
			const uint32_t v = Window(x, y);
			ASSERT_TRUE(v == WHITE || v == 0) << x << "," << y;
			if (v == WHITE) {
				++nWhite;
				EXPECT_EQ(Window(x ^ 1, y ^ 1), WHITE);
			}
		}
	EXPECT_GT(nWhite, 4 * 40);
}

// Headless runs leave the frame in the present image, which shots are taken
// from, and nothing in the window.
TEST_F(ScreenComposeTest, WithoutPaintingTheFrameStopsInThePresentImage)
{
	CImage32 bank;
	ASSERT_EQ(bank.Create(256, 256), 1);
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 16; ++x) reinterpret_cast<uint32_t*>(bank.GetLine((uint32_t)y))[x] = RED;
	AddSprite(20, 30, 0, 0, 16, 16, 5);
	CBankVisitor visitor(&bank);
	GosSetDrawVisitor(&visitor);
	SetWindowPainting(false);
	AppDraw();
	SetWindowPainting(true);
	EXPECT_EQ(reinterpret_cast<const uint32_t*>(GetPresentImage()->GetLine(30))[20], RED);
	EXPECT_EQ(Window(40, 60), 0u);
	AppDraw();
	EXPECT_EQ(Window(40, 60), RED);
}

}  // namespace
