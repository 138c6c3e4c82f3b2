#pragma once

#include "libimgp/image.h"
#include "system/processsize.h"
#include "system/texturebank.h"
#include "tests/uitest.h"

// A stand-in P_GAME whose step opens an overlay when its key is pressed,
// waits while it is open and then closes it, as the game scene does. Bank 0
// holds a picture in which every pixel differs.
template <class Overlay>
class OverlayTest : public UiTest {
protected:
	OverlayTest() : UiTest({2, 5, 15, 20}) {}

	void SetUp() override
	{
		UiTest::SetUp();
		CImage32* pSheet = GetTexture(0);
		for (uint32_t y = 0; y < 256; ++y)
			for (uint32_t x = 0; x < 256; ++x) ((uint32_t*)pSheet->GetLine(y))[x] = SheetPixel((int)x, (int)y);
		StartProcess("P_GAME", P_GAME_SIZE.nPoolBytes, P_GAME_SIZE.nTcbCount, P_GAME_SIZE.nTcbWorkSize,
			P_GAME_SIZE.nSpriteCount, P_GAME_SIZE.nSpriteWorkSize, nullptr, &WaitKeyProc, 3, nullptr, 0);
		Frame();
		nFrame = 0;
		nClosed = 0;
		SoundsPlayed();
	}

	static uint32_t SheetPixel(int u, int v) { return 0x400000 + (uint32_t)v * 256 + (uint32_t)u; }

	// The pool use of P_GAME.
	static uint32_t GameUsed()
	{
		uint32_t nUsed = 0, nFree = 0;
		Find("P_GAME")->cMcb.GetUsage(&nUsed, &nFree);
		return nUsed;
	}

	static void WaitKeyProc(TCB* pTcb)
	{
		if (!(gInputMap.GetTrigger() & Overlay::KEY)) return;
		Overlay::Open();
		pTcb->pPool->ChangeTask(pTcb, &WaitCloseProc);
	}
	static void WaitCloseProc(TCB* pTcb)
	{
		if (Overlay::IsOpen()) return;
		Overlay::Close();
		++nClosed;
		pTcb->pPool->ChangeTask(pTcb, &WaitKeyProc);
	}

	static inline int nClosed = 0;
};
